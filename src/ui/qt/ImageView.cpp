#include "ui/qt/ImageView.h"

#include <QPainter>

namespace vorlith {

ImageView::ImageView(QWidget* parent) : QWidget(parent) {}

void ImageView::SetImage(const RgbImage& image) {
    if (image.Width == 0 || image.Height == 0) {
        image_ = QImage();
    } else {
        // The preview's own rows, three bytes a pixel; copied so that the flow may redraw.
        image_ =
            QImage(image.Pixels.data(), image.Width, image.Height, qsizetype{3} * image.Width, QImage::Format_RGB888)
                .copy();
    }
    setMinimumSize(image_.size());
    updateGeometry();
    update();
}

QSize ImageView::sizeHint() const { return image_.isNull() ? QSize(16, 16) : image_.size(); }

void ImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (!image_.isNull()) {
        painter.drawImage(0, 0, image_);
    }
}

}  // namespace vorlith
