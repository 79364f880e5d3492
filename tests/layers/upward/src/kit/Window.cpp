// A stage kit file that reaches for the window: the layer check must refuse it.
#include <QWidget>
