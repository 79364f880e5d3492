// The game shell including Qt: the layer check must refuse this.
#include <QWidget>
