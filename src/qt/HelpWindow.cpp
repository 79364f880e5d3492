// The help window and its browser confined to the help folder.
#include "HelpWindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <string>

#include "replay/FileIo.h"

namespace quillane {

namespace {
// A help picture or page is small; anything larger is not ours.
constexpr std::size_t kLargestHelpFile = 8u << 20;
}  // namespace

QUrl CheckedOutsideAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
                         scheme != QLatin1String("mailto")))
    return {};
  return url;
}

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("HelpBrowser"));
  // With both kinds of link opening turned off, a click only emits anchorClicked and the browser
  // never moves by itself.
  setOpenLinks(false);  // every link goes through HelpWindow::Follow
  setOpenExternalLinks(false);
}

QString HelpBrowser::LocalFile(const QUrl& url) const {
  // Until SetFolder is called, no file is allowed at all.
  if (folder_.isEmpty()) return {};
  QString path;
  // A relative path is joined to the help folder. A file URL is taken as it stands. Every other
  // scheme is refused.
  if (url.isRelative() && !url.path().isEmpty()) path = QDir(folder_).filePath(url.path());
  else if (url.isLocalFile()) path = url.toLocalFile();
  else return {};
  // Within the help folder, after links are resolved.
  const QString real = QFileInfo(path).canonicalFilePath();
  const QString home = QFileInfo(folder_).canonicalFilePath();
  // For example, with the folder at /opt/q/help, "img/a.png" becomes /opt/q/help/img/a.png and is
  // returned. "../q.ini" resolves to /opt/q/q.ini and gives "". The added slash also refuses
  // /opt/q/helpers/x and the folder itself. A file that does not exist has an empty canonical path
  // and is refused too.
  if (real.isEmpty() || home.isEmpty() || !real.startsWith(home + QLatin1Char('/'))) return {};
  return real;
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  // Refused is an empty picture or text, never nothing: given nothing, the
  // document would read the file itself (and /dev/zero for ever).
  const auto refused = [type]() -> QVariant {
    if (type == QTextDocument::ImageResource) return QImage();
    if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource) return QString();
    return QByteArray();
  };
  const QString file = LocalFile(name);
  if (file.isEmpty()) return refused();
  std::string bytes;
  // Any result other than Ok is refused, including a file larger than kLargestHelpFile.
  if (ReadWholeFile(file.toStdString(), bytes, nullptr, kLargestHelpFile) != ReadResult::Ok) return refused();
  const QByteArray content(bytes.data(), static_cast<qsizetype>(bytes.size()));
  // Bytes that do not decode as a picture give a null QImage.
  if (type == QTextDocument::ImageResource) return QImage::fromData(content);
  if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
    return QString::fromUtf8(content);
  return content;
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  browser_ = new HelpBrowser(this);
  back_ = new QPushButton(this);
  back_->setObjectName(QStringLiteral("HelpBack"));
  outside_ = new QPushButton(this);
  outside_->setObjectName(QStringLiteral("HelpInBrowser"));
  close_ = new QPushButton(this);
  close_->setObjectName(QStringLiteral("HelpClose"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(back_);
  buttons->addStretch(1);
  buttons->addWidget(outside_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(browser_, 1);
  layout->addLayout(buttons);
  resize(760, 640);
  // The buttons have no text until Retranslate sets it.
  Retranslate();

  // Back stays off until the browser reports history behind the current page.
  back_->setEnabled(false);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
  connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::Follow);
  connect(outside_, &QPushButton::clicked, this, [this] {
    // The page itself in the desktop's browser, where there is one.
    if (!page_.isEmpty() && !QDesktopServices::openUrl(QUrl::fromLocalFile(page_))) outside_->setEnabled(false);
  });
}

void HelpWindow::Retranslate() {
  setWindowTitle(tr("Quillane ヘルプ"));
  back_->setText(tr("戻る(&B)"));
  outside_->setText(tr("ブラウザで開く(&O)"));
  close_->setText(tr("閉じる(&C)"));
}

void HelpWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(event);
}

bool HelpWindow::ShowPage(const QString& file) {
  const QFileInfo info(file);
  // The folder is taken from the page's own location, so the page and the files beside it may
  // load.
  browser_->SetFolder(info.absolutePath());
  const QString local = browser_->LocalFile(QUrl::fromLocalFile(info.absoluteFilePath()));
  // If the page is missing or outside its folder, the window is neither shown nor raised.
  if (local.isEmpty()) return false;
  page_ = local;
  browser_->setSource(QUrl::fromLocalFile(local), QTextDocument::HtmlResource);
  // History is cleared so that Back cannot lead to a page shown by an earlier call.
  browser_->clearHistory();
  show();
  raise();
  activateWindow();
  return true;
}

void HelpWindow::Follow(const QUrl& url) {
  // A part of this page, or another page of the help folder.
  if (url.isRelative() || url.isLocalFile()) {
    // A link of only "#name" scrolls the current page.
    if (url.path().isEmpty() && url.hasFragment()) {
      browser_->scrollToAnchor(url.fragment());
      return;
    }
    // A relative link is resolved against the page shown now, so "sub/b.htm" from /h/a.htm becomes
    // /h/sub/b.htm before the folder check.
    const QString local = browser_->LocalFile(url.isRelative() ? browser_->source().resolved(url) : url);
    // The match is case-sensitive, so only files ending in ".htm" are opened. Other files of the
    // folder, and refused links, do nothing.
    if (!local.isEmpty() && local.endsWith(QLatin1String(".htm"))) {
      QUrl target = QUrl::fromLocalFile(local);
      // The fragment is carried over, so "b.htm#keys" opens b.htm at that anchor.
      target.setFragment(url.fragment());
      browser_->setSource(target, QTextDocument::HtmlResource);
    }
    return;
  }
  const QUrl outside = CheckedOutsideAddress(url);
  if (outside.isValid()) emit OpenOutside(outside);
}

}  // namespace quillane
