// The main window's menu bar, built from one table: every menu and item in its
// order, with its caption in the game's words, what it does and whether it is
// enabled at start. The game's own menus (Game, Replay, About) stand as the game
// has always had them; View and Records are the window's additions.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <iterator>

#include "MainWindow.h"

namespace quillane {

namespace {

// One row of the menu table.
struct MenuRow {
  // Rows are read in order. Menu starts a menu on the bar, SubMenu opens one inside the current
  // menu, and EndSubMenu returns to the enclosing menu.
  enum class Kind { Menu, SubMenu, EndSubMenu, Item, Separator } kind;
  const char* name = nullptr;     // the object name tests and keys find it by
  const char* caption = nullptr;  // the Japanese source text
  // An Item row uses command if it is set, and act otherwise.
  void (TGameShell::*command)() = nullptr;  // a game command, or
  void (*act)(MainWindow&, int value, bool checked) = nullptr;  // the window's own
  int value = 0;                  // handed to act (a zoom, a language)
  // Toggle makes the item checkable on its own. Consecutive OneOf items share one exclusive group.
  enum class Check { No, Toggle, OneOf } check = Check::No;
  // Only GameItem sets this field. OwnItem rows always start enabled.
  bool onAtStart = true;
};

using Kind = MenuRow::Kind;
using Check = MenuRow::Check;

// The fields not listed keep their defaults: no command, no act, value 0, Check::No and enabled.
constexpr MenuRow Menu(const char* name, const char* title) { return {Kind::Menu, name, title}; }
constexpr MenuRow SubMenu(const char* name, const char* title) { return {Kind::SubMenu, name, title}; }
constexpr MenuRow EndSubMenu() { return {Kind::EndSubMenu}; }
constexpr MenuRow Separator() { return {Kind::Separator}; }
constexpr MenuRow GameItem(const char* name, const char* caption, void (TGameShell::*command)(),
                          bool onAtStart = true) {
  return {Kind::Item, name, caption, command, nullptr, 0, Check::No, onAtStart};
}
constexpr MenuRow OwnItem(const char* name, const char* caption, void (*act)(MainWindow&, int, bool),
                      int value = 0, Check check = Check::No) {
  return {Kind::Item, name, caption, nullptr, act, value, check};
}

// The names of the items the game enables and disables itself.
const char* NameOf(MenuItem item) {
  switch (item) {
    case MenuItem::ResetStage: return "ResetStage";
    case MenuItem::PlayReplay: return "PlayReplay";
    case MenuItem::LoadReplay: return "LoadReplay";
  }
  return "";
}

}  // namespace

void MainWindow::BuildMenus() {
  // The window's own items (lambdas here may reach its private parts).
  const auto zoom = [](MainWindow& w, int z, bool) { w.SetZoom(z); };
  const auto fullScreen = [](MainWindow& w, int, bool on) { w.SetFullScreen(on); };
  const auto sound = [](MainWindow& w, int, bool on) { w.SetSound(on); };
  const auto language = [](MainWindow& w, int l, bool) { w.SetLanguage(static_cast<TLanguage>(l)); };
  const auto stageSelect = [](MainWindow& w, int, bool) { w.ShowStageSelect(); };
  const auto topTen = [](MainWindow& w, int, bool) { w.ShowTopTen(); };
  // The order of the rows is the order on screen. The captions are marked with QT_TR_NOOP so they
  // are collected for translation, and they are translated only when tr is called below.
  const MenuRow rows[] = {
      Menu("GameMenu", QT_TR_NOOP("&Game")),
      GameItem("ResetStage", QT_TR_NOOP("リセット(&R)"), &TGameShell::ResetStageCommand, false),
      GameItem("LoadStage", QT_TR_NOOP("ロード(&L)"), &TGameShell::LoadStageCommand),
      Separator(),
      GameItem("GameStart", QT_TR_NOOP("ゲームスタート(&S)"), &TGameShell::GameStartCommand),
      GameItem("TitleScreen", QT_TR_NOOP("タイトル画面(&T)"), &TGameShell::TitleCommand),
      Separator(),
      GameItem("Exit", QT_TR_NOOP("終了(&X)"), &TGameShell::ExitCommand),

      Menu("ReplayMenu", QT_TR_NOOP("&Replay")),
      GameItem("PlayReplay", QT_TR_NOOP("再生(&P)"), &TGameShell::PlayReplayCommand, false),
      GameItem("LoadReplay", QT_TR_NOOP("ロード(&L)"), &TGameShell::LoadReplayCommand),
      GameItem("SaveReplay", QT_TR_NOOP("セーブ(&S)"), &TGameShell::SaveReplayCommand),
      Separator(),
      GameItem("ReplayInfo", QT_TR_NOOP("リプレイ情報(&A)"), &TGameShell::ReplayInfoCommand),

      Menu("ViewMenu", QT_TR_NOOP("&View")),
      OwnItem("Zoom1", QT_TR_NOOP("拡大 ×1(&1)"), zoom, 1, Check::OneOf),
      OwnItem("Zoom2", QT_TR_NOOP("拡大 ×2(&2)"), zoom, 2, Check::OneOf),
      OwnItem("Zoom3", QT_TR_NOOP("拡大 ×3(&3)"), zoom, 3, Check::OneOf),
      OwnItem("Zoom4", QT_TR_NOOP("拡大 ×4(&4)"), zoom, 4, Check::OneOf),
      Separator(),
      OwnItem("FullScreen", QT_TR_NOOP("フルスクリーン(&F)"), fullScreen, 0, Check::Toggle),
      OwnItem("Sound", QT_TR_NOOP("サウンド(&O)"), sound, 0, Check::Toggle),
      Separator(),
      SubMenu("LanguageMenu", QT_TR_NOOP("言語(&L)")),
      OwnItem("LanguageAuto", QT_TR_NOOP("システムに合わせる(&A)"), language, int(TLanguage::lnAuto), Check::OneOf),
      OwnItem("LanguageJapanese", QT_TR_NOOP("日本語(&J)"), language, int(TLanguage::lnJapanese), Check::OneOf),
      OwnItem("LanguageEnglish", QT_TR_NOOP("English(&E)"), language, int(TLanguage::lnEnglish), Check::OneOf),
      EndSubMenu(),

      Menu("RecordsMenu", QT_TR_NOOP("記録(&K)")),
      OwnItem("StageSelect", QT_TR_NOOP("ステージセレクト(&S)"), stageSelect),
      OwnItem("TopTen", QT_TR_NOOP("ベスト10(&B)"), topTen),

      // (The Pack menu puts itself before About.)
      Menu("AboutMenu", QT_TR_NOOP("&About")),
      GameItem("Help", QT_TR_NOOP("ヘルプ(&H)"), &TGameShell::HelpCommand),
      SubMenu("InternetMenu", QT_TR_NOOP("インターネット")),
      GameItem("Quillane", QT_TR_NOOP("Quillaneホームページ(&Q)"), &TGameShell::HomePageCommand),
      GameItem("Mail", QT_TR_NOOP("メールサポート(&E)"), &TGameShell::SupportMailCommand),
      Separator(),
      GameItem("Wexley", QT_TR_NOOP("Wexley(&W)"), &TGameShell::MakerPageCommand),
      EndSubMenu(),
      Separator(),
      GameItem("Version", QT_TR_NOOP("バージョン情報(&V)"), &TGameShell::AboutCommand),
  };

  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MenuBar"));
  QMenu* menu = nullptr;     // the menu of the bar being filled
  QMenu* parent = nullptr;   // that menu while a submenu is filled
  QActionGroup* group = nullptr;  // the one-of choice being filled
  for (const MenuRow& row : rows) {
    // Any row other than a OneOf item closes the current group. So Zoom1–Zoom4 form one group that
    // the Separator ends, and the three language items form another that starts after the SubMenu
    // row.
    if (row.kind != Kind::Item || row.check != Check::OneOf) group = nullptr;
    switch (row.kind) {
      case Kind::Menu:
      case Kind::SubMenu: {
        // A SubMenu row uses the current menu, so it must come after a Menu row.
        QMenu* made = row.kind == Kind::Menu ? bar->addMenu(tr(row.caption)) : menu->addMenu(tr(row.caption));
        made->setObjectName(QString::fromLatin1(row.name));
        // The untranslated source is kept so that RetranslateUi can call tr on it again when the
        // language changes.
        titles_.emplace_back(made, row.caption);
        // Only one enclosing menu is remembered, so submenus nest just one level deep, as the
        // table does.
        if (row.kind == Kind::SubMenu) parent = menu;
        menu = made;
        break;
      }
      case Kind::EndSubMenu:
        menu = parent;
        break;
      case Kind::Separator:
        menu->addSeparator();
        break;
      case Kind::Item: {
        QAction* action = menu->addAction(tr(row.caption));
        action->setObjectName(QString::fromLatin1(row.name));
        // ResetStage and PlayReplay start disabled. The game turns them on and off through
        // Action(MenuItem).
        action->setEnabled(row.onAtStart);
        captions_.emplace_back(action, row.caption);
        if (row.check != Check::No) action->setCheckable(true);
        if (row.check == Check::OneOf) {
          // QActionGroup is exclusive by default, so checking one zoom unchecks the others.
          if (group == nullptr) group = new QActionGroup(this);
          group->addAction(action);
        }
        if (row.command) {
          const auto command = row.command;
          connect(action, &QAction::triggered, this, [this, command] {
            // Game commands are ignored until the shell has started up, and again after shut-down.
            if (created_ && !shutDown_) (shell_.*command)();
          });
        } else {
          const auto act = row.act;
          const int value = row.value;
          // For a Toggle item, checked is the new state. The zoom and language handlers ignore it.
          connect(action, &QAction::triggered, this, [this, act, value](bool checked) { act(*this, value, checked); });
        }
        break;
      }
    }
  }

  // These lookups go by the object names given in the table. A name missing from the table would
  // leave a null pointer here.
  for (int z = kMinZoom; z <= kMaxZoom; ++z) zoomItems_[z] = Command(QStringLiteral("Zoom%1").arg(z));
  fullScreenItem_ = Command(QStringLiteral("FullScreen"));
  soundItem_ = Command(QStringLiteral("Sound"));
  languageItems_ = {Command(QStringLiteral("LanguageAuto")), Command(QStringLiteral("LanguageJapanese")),
                    Command(QStringLiteral("LanguageEnglish"))};
}

void MainWindow::RetranslateUi() {
  for (const auto& [menu, title] : titles_) menu->setTitle(tr(title));
  // tr on the stored sources gives the current language's text, or the Japanese source when no
  // game translation is installed.
  for (const auto& [action, caption] : captions_) action->setText(tr(caption));
}

QAction* MainWindow::Action(MenuItem item) const { return Command(QString::fromLatin1(NameOf(item))); }

// This is a linear search over the table's items and returns the first whose name matches.
QAction* MainWindow::Command(const QString& name) const {
  for (const auto& [action, caption] : captions_)
    if (action->objectName() == name) return action;
  return nullptr;
}

void MainWindow::SetSound(bool on) {
  shell_.SetSoundOn(on);
  // setChecked does not emit triggered, so updating the mark does not call SetSound again.
  soundItem_->setChecked(on);
}

void MainWindow::SetLanguage(TLanguage language) {
  shell_.View.Language = language;
  // Apply first removes the English translator. With Japanese chosen, tr then gives back the
  // Japanese source captions.
  languages_.Apply(language);
  shell_.HelpPage = languages_.HelpPage();
  // Japanese maps to 1, English to 2 and Auto to 0. This follows the order in which languageItems_
  // is filled in BuildMenus.
  const int index = language == TLanguage::lnJapanese ? 1 : language == TLanguage::lnEnglish ? 2 : 0;
  languageItems_[index]->setChecked(true);
  RetranslateUi();
}

}  // namespace quillane
