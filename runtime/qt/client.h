// A window's client area: its back colour, then the window's picture at its natural size,
// beneath every control. The controls are its children; what they show is theirs.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace rudizer {

class FormClient final : public QWidget {
    Q_OBJECT

public:
    FormClient(QColor back, QPixmap picture, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor back_;
    QPixmap picture_;
};

}  // namespace rudizer
