// The help page inside the game: the same HTML and pictures as the page beside
// the program, in the language in use, whether or not the desktop has a browser.
#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QPushButton;

namespace quillane {

// A text browser that takes pictures and pages from the help folder alone:
// nothing outside it, nothing but regular files, nothing very large.
class HelpBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  explicit HelpBrowser(QWidget* parent = nullptr);
  void SetFolder(const QString& folder) { folder_ = folder; }
  // A picture, page or style sheet of the help folder; an empty one for anything else.
  QVariant loadResource(int type, const QUrl& name) override;
  // The help folder's file a link or a picture names, or "" when it names none.
  QString LocalFile(const QUrl& url) const;

 private:
  QString folder_;
};

// The help window: the page, Back, "open in the browser" and Close. Links to
// other parts of the page move within it; web and mail links go to the desktop
// (http, https and mailto only); any other address opens nothing.
class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);
  // Shows a help page (a file in the help folder) and brings the window up.
  bool ShowPage(const QString& file);
  HelpBrowser* Browser() const { return browser_; }
  QPushButton* BrowserButton() const { return outside_; }

 signals:
  // An address the page asks the desktop to open (already checked).
  void OpenOutside(const QUrl& url);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Follow(const QUrl& url);
  void Retranslate();

  HelpBrowser* browser_;
  QPushButton* back_;
  QPushButton* outside_;
  QPushButton* close_;
  QString page_;
};

// The address a link of the help page may open on the desktop: http, https or
// mailto; an invalid one for anything else.
QUrl CheckedOutsideAddress(const QUrl& url);

}  // namespace quillane
