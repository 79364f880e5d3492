// The one-line failure when there is no display to open a window on.
#include "DisplayCheck.h"

#include <QAccessible>
#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace quillane {

namespace {

struct Held {
  QtMsgType type;
  QByteArray category;
  QString text;
};

const char* g_program = nullptr;
QtMessageHandler g_previous = nullptr;
QList<Held>* g_held = nullptr;

// Why no window could be opened, from what the window system's plugin said.
QByteArray Reason() {
  if (g_held)
    for (const Held& h : *g_held)
      if (h.category.startsWith("qt.qpa") && h.text.contains(QLatin1String("display")))
        return h.text.trimmed().toLocal8Bit();
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty()) return "the window system \"" + platform + "\" could not be started";
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  return "the window system could not be started";
}

void Handler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // Qt gives up on the window system here; nothing of the game has started yet.
    std::fprintf(stderr, "%s: cannot open a window: %s\n", g_program, Reason().constData());
    std::fflush(stderr);
    std::_Exit(1);
  }
  const QByteArray category = context.category ? QByteArray(context.category) : QByteArray();
  if (g_held && category.startsWith("qt.qpa")) {
    g_held->append({type, category, text});
    return;
  }
  if (g_previous) g_previous(type, context, text);
}

}  // namespace

DisplayCheck::DisplayCheck(const char* program) {
  g_program = program;
  g_held = new QList<Held>;
  g_previous = qInstallMessageHandler(Handler);
}

DisplayCheck::~DisplayCheck() {
  qInstallMessageHandler(g_previous);
  // The window opened: what the plugin said on the way is told as usual.
  QList<Held>* held = std::exchange(g_held, nullptr);
  for (const Held& h : *held) {
    const QMessageLogContext context(nullptr, 0, nullptr, h.category.constData());
    qt_message_output(h.type, context, h.text);
  }
  delete held;
}

void ReachAccessibilityEarly() { QAccessible::isActive(); }

}  // namespace quillane
