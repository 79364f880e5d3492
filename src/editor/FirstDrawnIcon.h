// Icons whose picture is made the first time they are drawn: of the palette's
// many icons, only those scrolled into view are ever made.
#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <functional>

namespace quillane::editor {

// An icon of the given size whose picture make gives when it is first drawn.
// Its size is known before, so that lists can be laid out without making any.
QIcon FirstDrawnIcon(QSize size, std::function<QImage()> make);

}  // namespace quillane::editor
