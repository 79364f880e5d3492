"""The game's sound with a real PulseAudio server that starts after the game.

  late_server.py BUILD

The game from the build folder (a scratch copy of its folder, so that its
settings stay there) watches a demonstration replay under Xvfb with no sound
server in reach. A PulseAudio server of the test's own (private runtime
folder, a null sink, no other module) is started a moment later; its sink's
monitor is recorded with parec. Checked:
  - the game finds the late server within 2 s, with one stream named
    "Quillane" carrying the game's icon name;
  - the cues it plays then are in the recording, each within 30 ms of the
    frame that played it (measured up to the recorder's own delay, so the
    figures are upper bounds);
  - after M (sound off) the recording stays silent while the replay goes on.
The delays and the detection time are printed. Exit 77 skips when a tool is
missing.
"""
import glob
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time

RATE = 48000
THRESHOLD = 200        # a sample louder than this is sound, not silence
DETECT_LIMIT_MS = 2000
LATENCY_LIMIT_MS = 30.0
DEMO = "5.QRP"         # clicks from frame 125 on
WATCH_SECONDS = 10.0


def need(*tools):
    for t in tools:
        if shutil.which(t) is None:
            print("late-server sound test skipped: no %s" % t)
            sys.exit(77)


class Recorder:
    """parec on the null sink's monitor; every chunk read is stamped on arrival."""

    def __init__(self, env, source):
        self.chunks = []  # (arrival in ms of CLOCK_MONOTONIC, samples)
        self.proc = subprocess.Popen(
            ["parec", "--device=" + source, "--raw", "--format=s16le", "--rate=%d" % RATE, "--channels=1",
             "--latency-msec=2"], stdout=subprocess.PIPE, env=env)
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        fd = self.proc.stdout.fileno()
        rest = b""
        while True:
            data = os.read(fd, 512)
            if not data:
                return
            now = time.monotonic() * 1000.0
            data = rest + data
            usable = len(data) // 2 * 2
            rest = data[usable:]
            self.chunks.append((now, struct.unpack("<%dh" % (usable // 2), data[:usable])))

    def stop(self):
        self.proc.terminate()
        self.proc.wait(timeout=5)
        self.thread.join(timeout=5)

    def timeline(self, around_ms):
        """The recording as one run of samples, and the clock time of its first sample
        as the chunks read within a second of around_ms tell it. A chunk is read some
        time after its last sample was recorded, never before, so the earliest reading
        gives the tightest start time and the reader's own scheduling delays drop out;
        looking only near the moment measured keeps the sink's clock drift out too."""
        samples, start, count = [], float("inf"), 0
        for arrival, chunk in self.chunks:
            samples.extend(chunk)
            count += len(chunk)
            if abs(arrival - around_ms) <= 1000.0:
                start = min(start, arrival - count * 1000.0 / RATE)
        return samples, start

    def _range(self, start_ms, end_ms):
        samples, start = self.timeline(start_ms)
        if start == float("inf"):
            return samples, start, 0, 0
        first = max(0, int((start_ms - start) * RATE / 1000.0))
        last = min(len(samples), int((end_ms - start) * RATE / 1000.0))
        return samples, start, first, last

    def onset_after(self, t_ms, until_ms):
        """Clock time of the first loud sample recorded between t_ms and until_ms, or None."""
        samples, start, first, last = self._range(t_ms, until_ms)
        for k in range(first, last):
            if abs(samples[k]) > THRESHOLD:
                return start + k * 1000.0 / RATE
        return None

    def loud_between(self, start_ms, end_ms):
        samples, _, first, last = self._range(start_ms, end_ms)
        return sum(1 for k in range(first, last) if abs(samples[k]) > THRESHOLD)


def main(build):
    need("pulseaudio", "parec", "pactl", "Xvfb", "xdotool")
    scratch = tempfile.mkdtemp(prefix="quillane-sound-")
    procs = []
    try:
        return run(build, scratch, procs)
    finally:
        for p in reversed(procs):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        if os.environ.get("QUILLANE_KEEP_SCRATCH"):
            print("scratch kept in", scratch)
        else:
            shutil.rmtree(scratch, ignore_errors=True)


def run(build, scratch, procs):
    # The game's folder in scratch: the program copied, its data linked.
    build_abs = os.path.abspath(build)
    game_dir = os.path.join(scratch, "game")
    os.makedirs(game_dir)
    shutil.copy2(os.path.join(build_abs, "quillane"), game_dir)
    for name in ["system", "help"] + [os.path.basename(p) for p in glob.glob(os.path.join(build_abs, "*.wav"))]:
        os.symlink(os.path.join(build_abs, name), os.path.join(game_dir, name))
    runtime = os.path.join(scratch, "run")
    os.makedirs(os.path.join(runtime, "pulse"), mode=0o700)
    os.chmod(runtime, 0o700)
    home = os.path.join(scratch, "home")
    os.makedirs(home)
    socket = os.path.join(runtime, "pulse", "native")
    display = ":%d" % (150 + os.getpid() % 100)
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               PULSE_RUNTIME_PATH=os.path.join(runtime, "pulse"), PULSE_SERVER="unix:" + socket,
               DISPLAY=display, QT_QPA_PLATFORM="xcb", QUILLANE_SOUND_LOG="1", LANG="C.UTF-8")
    env.pop("PULSE_SINK", None)

    procs.append(subprocess.Popen(["Xvfb", display, "-screen", "0", "800x600x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    for _ in range(100):
        if subprocess.run(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0:
            break
        time.sleep(0.05)

    def start_game(tag):
        """The game watching demonstration 5 (cues from its third second on), focused."""
        log = open(os.path.join(scratch, "game-%s.log" % tag), "w")
        game = subprocess.Popen([os.path.join(game_dir, "quillane"), os.path.join(build_abs, "system", "demos", DEMO)],
                                stdout=log, stderr=log, env=env)
        procs.append(game)
        for _ in range(100):
            r = subprocess.run(["xdotool", "search", "--name", "^Quillane$"], stdout=subprocess.PIPE, text=True,
                               env=env)
            if r.stdout.split():
                wid = r.stdout.split()[0]
                # Play goes on only while the game has the focus (no window manager gives it),
                # given once the window is up.
                time.sleep(1.0)
                subprocess.run(["xdotool", "windowfocus", "--sync", wid], env=env)
                return game, wid, log
            time.sleep(0.1)
        raise SystemExit("FAIL: the game's window never showed")

    def stop_game(game, log):
        game.send_signal(signal.SIGTERM)
        game.wait(timeout=10)
        log.close()
        notes = []
        with open(log.name) as f:
            for line in f:
                m = re.match(r"sound ([0-9.]+) (.*)$", line.strip())
                if m:
                    notes.append((float(m.group(1)), m.group(2)))
        return notes

    failures = []
    # The game first, with no server anywhere.
    game, wid, log = start_game("late")
    time.sleep(0.5)

    # Then the server: a private one with a null sink.
    server_log = open(os.path.join(scratch, "pulse.log"), "w")
    server_start = time.monotonic() * 1000.0
    procs.insert(1, subprocess.Popen(
        ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes",
         "--log-target=stderr", "-L", "module-native-protocol-unix socket=%s auth-anonymous=1" % socket,
         "-L", "module-null-sink sink_name=quillane_test rate=%d channels=1" % RATE],
        stdout=server_log, stderr=server_log, env=env))
    # The server appears when its socket does.
    for _ in range(2000):
        if os.path.exists(socket):
            break
        time.sleep(0.005)
    server_ready = time.monotonic() * 1000.0
    for _ in range(250):
        if subprocess.run(["pactl", "info"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                          env=env).returncode == 0:
            break
        time.sleep(0.02)
    recorder = Recorder(env, "quillane_test.monitor")
    time.sleep(2.0)
    # The stream as the desktop's mixer shows it.
    inputs = subprocess.run(["pactl", "list", "sink-inputs"], stdout=subprocess.PIPE, text=True, env=env).stdout
    streams = inputs.count("Sink Input #")
    if streams != 1:
        failures.append("%d streams on the server, want one:\n%s" % (streams, inputs))
    for want in ('application.name = "Quillane"', 'media.name = "Quillane"', 'application.icon_name = "quillane"'):
        if want not in inputs:
            failures.append("the stream lacks %s" % want)
    time.sleep(WATCH_SECONDS - 2.0)
    late_notes = stop_game(game, log)

    # Once more with the server there from the start, and M pressed at once.
    game, wid, log = start_game("muted")
    subprocess.run(["xdotool", "key", "m"], env=env)
    mute_at = time.monotonic() * 1000.0
    time.sleep(WATCH_SECONDS)
    muted_until = time.monotonic() * 1000.0
    muted_notes = stop_game(game, log)
    recorder.stop()

    if os.environ.get("QUILLANE_KEEP_SCRATCH"):
        import pickle
        with open(os.path.join(scratch, "recording.pickle"), "wb") as f:
            pickle.dump((recorder.chunks, late_notes, muted_notes), f)
    opened = [t for t, what in late_notes if what in ("pulseaudio", "pipewire", "alsa")]
    if not opened:
        failures.append("the game never opened a stream:\n" + open(log.name).read()[-2000:])
    else:
        detect = opened[0] - server_ready
        print("late server found %.0f ms after its socket appeared (%.0f ms after it was started)"
              % (detect, opened[0] - server_start))
        if detect > DETECT_LIMIT_MS:
            failures.append("the late server was found after %.0f ms" % detect)
    if not any(what.startswith("refused") for _, what in late_notes):
        failures.append("no cue was refused before the server came: was a server there all along?")

    plays = [t for t, what in late_notes if what.startswith("play ")]
    delays = []
    recording_from = recorder.chunks[0][0] + 50 if recorder.chunks else float("inf")
    for t in plays:
        if t < recording_from:
            continue  # played before the recorder was listening
        # a cue is measured when the stream was silent just before it
        if recorder.loud_between(t - 60, t) == 0:
            onset = recorder.onset_after(t - 5, t + 300)
            if onset is None:
                failures.append("the cue played at %.0f is not in the recording" % t)
            else:
                delays.append(max(0.0, onset - t))
    if not delays:
        failures.append("no cue to measure after the late start (%d played)" % len(plays))
    else:
        delays.sort()
        print("cue to first recorded sample: %d cues, median %.1f ms, worst %.1f ms (upper bounds)"
              % (len(delays), delays[len(delays) // 2], delays[-1]))
        if delays[-1] > LATENCY_LIMIT_MS:
            failures.append("a cue took %.1f ms to be heard" % delays[-1])

    # The start-up sound may still ring out when M comes; after it, silence.
    after_mute = [what for t, what in muted_notes if what.startswith("play ") and t > mute_at + 20]
    if after_mute:
        failures.append("cues played after M: %s" % after_mute)
    loud = recorder.loud_between(mute_at + 600, muted_until)
    if loud:
        failures.append("%d loud samples after M" % loud)
    print("sound off with M: %.1f s of the same demonstration (%d cues with sound on) recorded in silence"
          % ((muted_until - mute_at - 600) / 1000.0, len(plays)))

    for f in failures:
        print("FAIL:", f)
    print("late-server sound test: %s" % ("failed" if failures else "ok"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
