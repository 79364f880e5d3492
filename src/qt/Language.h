// The language of the window: Japanese (the game's own texts) or English (the
// translation embedded in the program). With Japanese, Qt's own Japanese texts
// are loaded too, so that buttons and file dialogs speak the same language.
#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>
#include <string>

#include "app/ViewSettings.h"

namespace quillane {

class Languages {
 public:
  Languages() = default;
  ~Languages();
  Languages(const Languages&) = delete;
  Languages& operator=(const Languages&) = delete;

  // True when a setting means Japanese. "auto" picks English when the system's
  // first interface language is not Japanese and its locale is not C/POSIX.
  static bool IsJapanese(TLanguage setting, const QStringList& uiLanguages, const QString& localeName);
  // The same, for this system.
  static bool IsJapanese(TLanguage setting);

  // Installs the translators for a setting (the application then sends every
  // widget a LanguageChange). True when the English translation could be loaded
  // or Japanese was chosen.
  bool Apply(TLanguage setting);
  bool Japanese() const { return japanese_; }
  // The help page beside the program for the language in use.
  std::string HelpPage() const { return japanese_ ? "help/help-ja.htm" : "help/help.htm"; }

 private:
  void Remove();

  QTranslator english_;
  QTranslator qtJapanese_;
  bool englishInstalled_ = false;
  bool qtJapaneseInstalled_ = false;
  bool japanese_ = true;
};

// Texts handed over by the game as std::string (questions, errors, replay
// information), in the language in use.
QString TranslateGameText(const std::string& text);

// Why a file could not be read or written (the file routines' or the system's
// words), in the language in use; an unknown reason as it is.
QString TranslateReason(const QString& reason);

}  // namespace quillane
