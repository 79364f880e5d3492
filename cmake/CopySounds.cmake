# Copies the game's sound files beside the programs (they are looked up there by name).
file(GLOB sounds "${SRC}/*.wav")
foreach(f IN LISTS sounds)
  file(COPY "${f}" DESTINATION "${DST}")
endforeach()
