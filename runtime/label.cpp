/*
 * Draws a text label, wrapping its caption to the widget's width, and gives screen readers a view
 * of it. Lines() wraps afresh at every paint, so no stored lines can fall out of step with the
 * caption, font or width. SetCaption stores the text, asks for a repaint and then announces the
 * change, which a reader follows up through the accessible object built by the factory.
 */
#include "label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPainter>

#include "runtime/convert.h"

namespace rudizer {

namespace {

class FormLabelAccessible final : public QAccessibleWidget {
public:
    explicit FormLabelAccessible(FormLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const FormLabel*>(widget());
        switch (t) {
            case QAccessible::Name:
                return label->accessibleName().isEmpty() ? label->Caption()
                                                         : label->accessibleName();
            case QAccessible::Value:
                return label->Caption();
            default:
                return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface* FormLabelAccessibleFactory(const QString& className, QObject* object) {
    // The toolkit passes the class name with its namespace. Null leaves other objects to the
    // toolkit's own handling.
    if (className == QLatin1String("rudizer::FormLabel") && object->isWidgetType()) {
        return new FormLabelAccessible(static_cast<FormLabel*>(object));
    }
    return nullptr;
}

}  // namespace

void InstallLabelAccessibility() {
    QAccessible::installFactory(FormLabelAccessibleFactory);
}

FormLabel::FormLabel(const ControlSpec& declared, QWidget* parent)
    : QWidget(parent),
      caption_(ToQString(declared.caption)),
      fore_(ToColor(declared.fore)),
      back_(ToColor(declared.back)),
      align_(declared.align),
      lineMetrics_(ToLineMetrics(declared.font)) {
    // The toolkit no longer clears the background, so paintEvent must fill the whole rectangle
    // even when the caption is empty.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void FormLabel::SetCaption(const QString& caption) {
    if (caption == caption_) {
        return;
    }
    // Stored before the event goes out, so that a reader asking at once gets the new text.
    caption_ = caption;
    update();
    QAccessibleValueChangeEvent event(this, caption_);
    QAccessible::updateAccessibility(&event);
}

QStringList FormLabel::Lines() const {
    const QFontMetrics metrics(font());
    const int available = width();
    QStringList lines;
    QString line;
    // An empty line may still be a started one: " a" splits into "" and "a", and testing the text
    // instead would lose the leading space.
    bool lineStarted = false;
    // Split at single spaces so that a run of spaces keeps its width inside a line.
    for (const QString& word : caption_.split(QLatin1Char(' '))) {
        if (!lineStarted) {
            line = word;
            lineStarted = true;
            continue;
        }
        const QString candidate = line + QLatin1Char(' ') + word;
        // A word is never split: one wider than the label gets a line to itself and runs past the
        // edge.
        if (metrics.horizontalAdvance(candidate) <= available) {
            line = candidate;
            continue;
        }
        // The spaces at a break belong to neither line.
        while (line.endsWith(QLatin1Char(' '))) {
            line.chop(1);
        }
        lines << line;
        line = word;
    }
    if (lineStarted) {
        lines << line;
    }
    return lines;
}

void FormLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), back_);
    if (caption_.isEmpty()) {
        return;
    }
    painter.setFont(font());
    painter.setPen(fore_);
    const QFontMetrics metrics(font());
    int top = 0;
    for (const QString& line : Lines()) {
        // With height 20 and lines of 15, tops 0 and 15 are drawn, the second cut off, and 30 ends
        // the loop.
        if (top >= height()) {
            break;
        }
        // A line too wide for a centred label overhangs both sides alike: 120 in 100 starts at
        // -10.
        const int left =
            align_ == Align::Centre ? (width() - metrics.horizontalAdvance(line)) / 2 : 0;
        painter.drawText(left, top + lineMetrics_.ascent, line);
        top += lineMetrics_.height;
    }
}

}  // namespace rudizer
