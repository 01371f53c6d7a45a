#pragma once

#include <QImage>
#include <QWidget>

#include "text/Preview.h"

namespace vorlith {

// An RGB picture of the text tools, drawn as it is, pixel for pixel.
class ImageView : public QWidget {
    Q_OBJECT

public:
    explicit ImageView(QWidget* parent = nullptr);
    void SetImage(const RgbImage& image);
    const QImage& Image() const { return image_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

}  // namespace vorlith
