// Loading the translations, and the game's own texts in the language in use.
#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>

// Resources of a static library are set up by hand, outside any namespace.
static void InitTranslationResources() { Q_INIT_RESOURCE(quillane_translations); }

namespace quillane {

namespace {

// The texts the game shell hands to the window. Questions and notices are taken whole; for
// errors only the first line is the game's, the rest names a file; the replay
// information is three lines, each a caption followed by a text of the record.
const char* const kQuestions[] = {
    QT_TRANSLATE_NOOP("Game", "現在のゲームをやめてステージをロードしますか？"),
    QT_TRANSLATE_NOOP("Game", "最初のステージからやり直しになります。よろしいですか？"),
    QT_TRANSLATE_NOOP("Game", "タイトル画面に戻ります。よろしいですか？"),
    QT_TRANSLATE_NOOP("Game", "現在のゲームをやめて、このステージからゲームを始めますか？"),
    QT_TRANSLATE_NOOP("Game", "現在のゲームをやめてベストプレイを見ますか？"),
    QT_TRANSLATE_NOOP("Game", "セーブできるプレイがまだありません。(There is no play of yours to save yet.)"),
};
const char* const kErrorLines[] = {
    QT_TRANSLATE_NOOP("Game", "ステージファイルを読み込めません:"),
    QT_TRANSLATE_NOOP("Game", "リプレイファイルを読み込めません:"),
    QT_TRANSLATE_NOOP("Game", "リプレイファイルを保存できません:"),
    QT_TRANSLATE_NOOP("Game", "設定ファイルを読み込めません:"),
    QT_TRANSLATE_NOOP("Game", "設定ファイルを保存できません:"),
};
// Why a file failed, as the file routines and the system say it, in the game's words.
struct Reason {
  const char* said;
  const char* shown;
};
const Reason kReasons[] = {
    {"No such file or directory", QT_TRANSLATE_NOOP("Game", "ファイルがありません")},
    {"a folder, not a file", QT_TRANSLATE_NOOP("Game", "ファイルではなくフォルダです")},
    {"not a regular file", QT_TRANSLATE_NOOP("Game", "普通のファイルではありません (パイプやデバイスなど)")},
    {"too large", QT_TRANSLATE_NOOP("Game", "ファイルが大きすぎます")},
    {"a link that leads out of its folder", QT_TRANSLATE_NOOP("Game", "フォルダの外を指すリンクです")},
    {"a link to a file of another user", QT_TRANSLATE_NOOP("Game", "ほかのユーザーのファイルを指すリンクです")},
    {"Permission denied", QT_TRANSLATE_NOOP("Game", "アクセスが許可されていません")},
    {"Operation not permitted", QT_TRANSLATE_NOOP("Game", "操作が許可されていません")},
    {"Input/output error", QT_TRANSLATE_NOOP("Game", "入出力エラーです")},
    {"Too many levels of symbolic links", QT_TRANSLATE_NOOP("Game", "リンクが多すぎるか、循環しています")},
    {"File name too long", QT_TRANSLATE_NOOP("Game", "ファイル名が長すぎます")},
    {"Not a directory", QT_TRANSLATE_NOOP("Game", "途中の名前がフォルダではありません")},
    {"Is a directory", QT_TRANSLATE_NOOP("Game", "ファイルではなくフォルダです")},
    {"No space left on device", QT_TRANSLATE_NOOP("Game", "ディスクの空きがありません")},
    {"Disk quota exceeded", QT_TRANSLATE_NOOP("Game", "ディスクの割り当てを超えました")},
    {"Read-only file system", QT_TRANSLATE_NOOP("Game", "読み取り専用のファイルシステムです")},
    {"File too large", QT_TRANSLATE_NOOP("Game", "ファイルが大きすぎます")},
    {"Too many open files", QT_TRANSLATE_NOOP("Game", "開いているファイルが多すぎます")},
    {"No such device or address", QT_TRANSLATE_NOOP("Game", "デバイスがありません")},
    {"Text file busy", QT_TRANSLATE_NOOP("Game", "ファイルが使用中です")},
    {"Device or resource busy", QT_TRANSLATE_NOOP("Game", "ファイルが使用中です")},
};
// "holds N bytes, fewer than the M needed"
const char* const kShortReason = QT_TRANSLATE_NOOP("Game", "%1 バイトしかありません (%2 バイト必要です)");

const char* const kInformationCaptions[] = {
    QT_TRANSLATE_NOOP("Game", "PlayerName : "),
    QT_TRANSLATE_NOOP("Game", "Designer : "),
    QT_TRANSLATE_NOOP("Game", "DesignerComment : "),
};

QString Translate(const char* source) { return QCoreApplication::translate("Game", source); }

}  // namespace

Languages::~Languages() { Remove(); }

bool Languages::IsJapanese(TLanguage setting, const QStringList& uiLanguages, const QString& localeName) {
  if (setting == TLanguage::lnJapanese) return true;
  if (setting == TLanguage::lnEnglish) return false;
  if (localeName == QLatin1String("C") || localeName == QLatin1String("POSIX") ||
      localeName.startsWith(QLatin1String("C.")))
    return true;
  const QString first = uiLanguages.isEmpty() ? localeName : uiLanguages.first();
  return first.startsWith(QLatin1String("ja"), Qt::CaseInsensitive) || first == QLatin1String("C");
}

bool Languages::IsJapanese(TLanguage setting) {
  const QLocale system = QLocale::system();
  const QString name = system.language() == QLocale::C ? QStringLiteral("C") : system.name();
  return IsJapanese(setting, system.uiLanguages(), name);
}

void Languages::Remove() {
  if (!QCoreApplication::instance()) return;
  if (englishInstalled_) QCoreApplication::removeTranslator(&english_);
  if (qtJapaneseInstalled_) QCoreApplication::removeTranslator(&qtJapanese_);
  englishInstalled_ = qtJapaneseInstalled_ = false;
}

bool Languages::Apply(TLanguage setting) {
  Remove();
  japanese_ = IsJapanese(setting);
  if (japanese_) {
    if (qtJapanese_.isEmpty())
      (void)qtJapanese_.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Without Qt's Japanese texts (not installed) the buttons stay in English.
    if (!qtJapanese_.isEmpty()) qtJapaneseInstalled_ = QCoreApplication::installTranslator(&qtJapanese_);
    return true;
  }
  InitTranslationResources();
  if (english_.isEmpty()) (void)english_.load(QStringLiteral(":/translations/quillane_en.qm"));
  if (!english_.isEmpty()) englishInstalled_ = QCoreApplication::installTranslator(&english_);
  return englishInstalled_;
}

QString TranslateReason(const QString& reason) {
  for (const Reason& r : kReasons)
    if (reason == QLatin1String(r.said)) return Translate(r.shown);
  static const QRegularExpression shortFile(QStringLiteral("^holds (\\d+) bytes, fewer than the (\\d+) needed$"));
  const QRegularExpressionMatch match = shortFile.match(reason);
  if (match.hasMatch()) return Translate(kShortReason).arg(match.captured(1), match.captured(2));
  return reason;  // the system's own words
}

QString TranslateGameText(const std::string& text) {
  QString message = QString::fromStdString(text);
  message.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  for (const char* question : kQuestions)
    if (message == QString::fromUtf8(question)) return Translate(question);
  QStringList lines = message.split(QLatin1Char('\n'));
  if (lines.isEmpty()) return message;
  for (const char* error : kErrorLines)
    if (lines.first() == QString::fromUtf8(error)) {
      lines.first() = Translate(error);
      // The third line says why, in the language in use.
      if (lines.size() >= 3) lines[2] = TranslateReason(lines[2]);
      return lines.join(QLatin1Char('\n'));
    }
  for (QString& line : lines)
    for (const char* caption : kInformationCaptions) {
      const QString source = QString::fromUtf8(caption);
      if (line.startsWith(source)) {
        line = Translate(caption) + line.mid(source.size());
        break;
      }
    }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace quillane
