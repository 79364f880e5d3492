// The main window: the menu bar over a fixed 371 x 381 black client area that
// holds the header, the counters, the symbol panel and the playfield. It owns the
// game shell (TGameShell) and the platform and pump that drive it. The View menu
// enlarges the client area by a whole factor or shows it full screen, centred
// on black; the window's keys stand for the menu commands. Its ideas live in
// files of their own: the menus (MainMenus.cpp), the pieces' places, zoom and
// the window's place on the screen (WindowLayout.cpp), the keys (WindowKeys.cpp).
#pragma once

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QRect>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FramePump.h"
#include "Language.h"
#include "QtPlatform.h"
#include "SoundBank.h"
#include "app/GameShell.h"

class QAction;
class QActionGroup;
class QMenu;

namespace quillane {

class CounterView;
class FieldView;
class PackCommands;
class PictureBox;
class SymbolBox;
class UrlView;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  struct Setup {
    std::string appDir;                    // the game's folder, ending with "/"
    std::string settingsPath;              // "" reads and writes no settings
    PictureSource* pictures = nullptr;     // nullptr: the embedded pictures
    bool sound = true;                     // false: no sound device is looked for
    bool realPacing = true;                // false: see QtPlatform::SetRealPacing
    std::string keptPlaysFolder;           // the player's kept plays; "" keeps none
    std::string stagesFolder;              // the player's own stages; "" lists none
    std::string packsFolder;               // installed packs; "" installs none
    std::string pastedFolder;              // where a pasted code is kept as a file
    std::string recordsFile;               // the player's records; "" keeps none
    std::string recordPlaysFolder;         // the plays behind the records' bests
  };

  static constexpr int kClientWidth = 371, kClientHeight = 381;
  // When a key of the window is enabled: always, in a live play (no replay
  // watched), while a replay is watched, or with the menu item it stands for.
  enum class KeyWhen { Always, Live, Watching, WithItem };

  // The captions are Japanese: the application font becomes IPA P Gothic at
  // 12 pixels when it is installed. True when it was.
  static bool UseGameFont();

  // Builds the window and runs the game's StartUp (which may throw ResourceNotFound).
  explicit MainWindow(const Setup& setup, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Starts the frame pump; the first frame step runs once the event loop does.
  // Makes the creatures' and the signs' sheets, left out of start-up.
  void LoadLaterPictures();
  void StartPump() { pump_.Start(); }
  // Runs the game's ShutDown (settings are written) once; later calls do nothing.
  void Shutdown();
  bool IsShutDown() const { return shutDown_; }

  TGameShell& Shell() { return shell_; }
  QtPlatform& Platform() { return platform_; }
  FramePump& Pump() { return pump_; }
  SoundBank& Sounds() { return sounds_; }
  QWidget* Client() const { return client_; }
  FieldView* Field() const { return field_; }
  SymbolBox* InfoBox() const { return infoBox_; }
  PictureBox* Header() const { return header_; }
  UrlView* Url() const { return url_; }
  CounterView* CounterFor(const TBitmapLabel& label) const;
  QAction* Action(MenuItem item) const;
  PackCommands& Packs() const { return *packs_; }
  // A menu item by its name ("GameStart", "Zoom2", "Sound"), or nullptr.
  QAction* Command(const QString& name) const;
  // A key of the window by its name ("PauseKey", "WatchStep"), or nullptr.
  QAction* Key(const QString& name) const;
  // The game inside another window (the editor's test play): its keys act only
  // while the focus is in the game, and a key the host window binds (and has
  // enabled) stays the host's alone.
  void EmbedKeysIn(QWidget* host);

  // --- the player's records
  // The stage select (Records menu, F3): the stages of the shipped series or of an
  // installed pack with their records, par and medals (StageSelectFeed.cpp).
  void ShowStageSelect();
  // The table of the ten best games.
  void ShowTopTen();
  // What a game that ended made: shown beside the game, which goes on to the title.
  void ShowGameSummary(const GameSummary& summary, int topTenPlace);
  // The window's title says while a continued game is under way.
  void MarkContinuedGame(bool continued);

  // --- practice aids of a stage played alone (Practice.cpp)
  // Backspace: the live play 5 seconds back (marked assisted).
  void RewindKey();
  // H: the solver asked from the play as it stands; its next click is shown over
  // the field (marked assisted), or that no clear is left.
  void HintKey();

  // --- the View menu
  void SetZoom(int zoom);  // 1..4, the window 371 x zoom wide
  void SetFullScreen(bool on);
  void SetSound(bool on);
  void SetLanguage(TLanguage language);
  // The whole factor the client area is drawn with now.
  int Scale() const { return scale_; }
  // The largest whole factor at which the client area fits into a size.
  static int FullScreenFactor(QSize available);
  // The largest zoom whose window fits into an available area, given what the
  // menu bar and the desktop's frame add around the client area (at least x1).
  static int LargestZoomThatFits(QSize available, QSize around);
  // The largest zoom whose window fits the available area of the window's screen:
  // the View menu offers no larger one.
  int LargestZoomOnScreen() const;
  QWidget* ViewArea() const { return view_; }
  Languages& Language() { return languages_; }
  // The window's place when not full screen.
  QPoint WindowedPosition() const;
  // Start-up puts the window at its saved place, or, when that place is on no
  // screen now, at the nearest place on a screen.
  void PlaceAt(QPoint saved);
  // The place to save: where the window stands, or the saved place as it was
  // while the window still stands where start-up had to put it instead.
  QPoint PlaceToKeep() const;
  // A screen: all of it, and the part windows may take (without the desktop's panels).
  struct ScreenArea {
    QRect Whole, Available;
  };
  // Where a window of a size goes for a saved place: the place itself when its
  // title bar is on one of the screens, else into the nearest screen's free area.
  static QPoint OnScreen(QPoint saved, QSize size, const QList<ScreenArea>& screens);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The menu bar from the table of menus (MainMenus.cpp).
  void BuildMenus();
  void RetranslateUi();
  // The window's keys from the table of keys (WindowKeys.cpp).
  void BuildKeys();
  // Enables each key as the game stands: a replay's keys only while one is watched.
  void SyncKeys();
  // An embedded game gives up the keys its host window binds and has enabled now.
  void ShareKeysWithHost();
  // True for the window itself and whatever it owns (its actions, the Pack menu).
  bool IsOwnObject(const QObject* object) const;
  // A key's work done: the pump goes on at once and the field shows the change.
  void AfterKey();
  // Places and sizes the client area for the zoom or the full screen.
  void LayOutClient();
  // Enables the zooms that fit the screen; a zoom that no longer fits comes down.
  void OfferZooms();
  // Ctrl++, Ctrl+- and Ctrl+0: the next zoom up or down (as far as one is offered), x1.
  void ZoomKey(int step);

  std::unique_ptr<PictureSource> ownPictures_;
  PictureSource& pictures_;
  SoundBank sounds_;
  QtPlatform platform_;
  TGameShell shell_;
  FramePump pump_;

  Languages languages_;
  QWidget* view_ = nullptr;  // black; holds the client area (centred when full screen)
  QWidget* client_ = nullptr;
  PictureBox* header_ = nullptr;
  FieldView* field_ = nullptr;
  SymbolBox* infoBox_ = nullptr;
  UrlView* url_ = nullptr;
  std::array<CounterView*, 5> counters_{};
  std::vector<std::pair<QAction*, const char*>> captions_;  // captions in the game's words
  std::vector<std::pair<QMenu*, const char*>> titles_;
  std::array<QAction*, kMaxZoom + 1> zoomItems_{};  // 1..4
  QAction* fullScreenItem_ = nullptr;
  QAction* soundItem_ = nullptr;
  std::array<QAction*, 3> languageItems_{};  // auto, ja, en
  struct KeyAction {
    QAction* action;
    KeyWhen when;
    QAction* item;  // WithItem: the menu item whose enabling the key follows
  };
  std::vector<KeyAction> keys_;
  bool keysHere_ = true;  // the last key came to this window, not to another
  QPointer<QWidget> host_;  // the window the game is embedded in, if it is
  std::vector<std::pair<QPointer<QAction>, QList<QKeySequence>>> embeddedKeys_;  // all their keys
  int scale_ = 1;
  QPoint windowedPos_;
  QPoint savedPos_;          // the place the settings gave
  QPoint placedPos_{-1, -1};  // where start-up put the window instead, if it had to
  bool placedElsewhere_ = false;
  bool screenWatched_ = false;
  PackCommands* packs_ = nullptr;  // the Pack menu, drops and codes (a child object)
  std::string stageSelectFolder_;  // the series the stage select showed last ("" the shipped stages)
  bool created_ = false;
  bool shutDown_ = false;
};

}  // namespace quillane
