// Pixel work that includes Qt: the layer check must refuse this.
#include <QImage>
