/*
 * Paints a caption as wrapped lines on a filled background and tells screen readers when it
 * changes. SetCaption stores the text and schedules a repaint; paintEvent then breaks it afresh
 * through Lines, so a new width needs no stored state. Line height and ascent come from Metrics,
 * which computes them once and keeps them.
 */
#include "runtime/qt/label.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "runtime/qt/convert.h"
#include "runtime/text.h"

namespace rudizer {

FormLabel::FormLabel(const ControlLayout& declared, QWidget* parent)
    : QWidget(parent),
      caption_(ToQString(declared.caption)),
      fore_(ToColor(declared.fore)),
      back_(ToColor(declared.back)),
      align_(declared.align),
      fontDesc_(declared.font) {
    // Holds because paintEvent fills the whole rectangle first, even for an empty caption.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void FormLabel::SetCaption(const QString& caption) {
    // An unchanged caption causes neither a repaint nor accessibility events.
    if (caption == caption_) {
        return;
    }
    const QString old = caption_;
    caption_ = caption;
    if (const QFont fitted = WithTextSettingFor(font(), caption_); fitted != font()) {
        setFont(fitted);
    }
    update();
    // Screen readers follow the text as it changes, and the name that shows it.
    QAccessibleTextUpdateEvent event(this, 0, old, caption_);
    QAccessible::updateAccessibility(&event);
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
}

QStringList FormLabel::Lines() const {
    const QFontMetrics metrics(font());
    QStringList lines;
    for (const std::string& line :
         BreakLines(caption_.toStdString(), width(), [&metrics](std::string_view candidate) {
             return metrics.horizontalAdvance(
                 QString::fromUtf8(candidate.data(), static_cast<qsizetype>(candidate.size())));
         })) {
        lines << QString::fromStdString(line);
    }
    return lines;
}

const LineMetrics& FormLabel::Metrics() const {
    if (!lineMetrics_) {
        lineMetrics_ = ToLineMetrics(fontDesc_, font());
    }
    return *lineMetrics_;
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
        // A line that starts above the bottom edge is still drawn, though it may be cut off.
        if (top >= height()) {
            break;
        }
        // A centred line wider than the label starts left of it: width 100 and advance 120 give
        // -10, cutting both ends.
        const int left =
            align_ == Align::Centre ? (width() - metrics.horizontalAdvance(line)) / 2 : 0;
        painter.drawText(left, top + Metrics().ascent, line);
        top += Metrics().height;
    }
}

}  // namespace rudizer
