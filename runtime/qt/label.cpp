#include "runtime/qt/label.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/base/text.h"
#include "runtime/qt/convert.h"

namespace rudizer {

namespace {

// Lays the layout's text out on one line, unbroken, and gives that line.
QTextLine OnOneLine(QTextLayout& layout) {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(ToDirection(kLineDirection));
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return line;
}

}  // namespace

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
    return Set().lines;
}

QStringList FormLabel::BrokenLines() const {
    const QFontMetrics metrics(font());
    const std::string text = caption_.toStdString();
    // The caption laid out once as a whole, on one line, where it is written left to right (laid
    // out as a whole, right-to-left text may be ordered otherwise than its parts alone): the
    // width of a part of it is read off there, and only parts close to the width are laid out
    // again alone.
    std::optional<QTextLayout> whole;
    std::vector<int> unitAt;  // the UTF-16 position of each byte of the UTF-8 text
    // Where each UTF-16 position stands on that line, read once: the candidate lines share
    // their ends, and each reading walks the line from its start.
    std::vector<std::optional<qreal>> xAt;
    EstimateWidth estimate;
    if (!HoldsRightToLeft(text)) {
        estimate = [&](std::size_t from, std::size_t to) {
            if (!whole) {
                unitAt.reserve(text.size() + 1);
                int unit = 0;
                for (const char byte : text) {
                    unitAt.push_back(unit);
                    // A new UTF-16 unit starts at each byte that starts a character; a character
                    // of four bytes takes two units.
                    const auto b = static_cast<unsigned char>(byte);
                    unit += (b & 0xC0) != 0x80 ? 1 : 0;
                    unit += (b & 0xF8) == 0xF0 ? 1 : 0;
                }
                unitAt.push_back(unit);
                xAt.resize(static_cast<std::size_t>(unit) + 1);
                whole.emplace(caption_, font());
                OnOneLine(*whole);
            }
            const auto x = [&](std::size_t byte) {
                const int unit = unitAt[byte];
                std::optional<qreal>& at = xAt[static_cast<std::size_t>(unit)];
                if (!at) {
                    at = whole->lineAt(0).cursorToX(unit);
                }
                return *at;
            };
            return std::abs(x(to) - x(from));
        };
    }
    QStringList lines;
    for (const std::string& line : BreakLines(
             text, width(),
             [&metrics](std::string_view candidate) {
                 return metrics.horizontalAdvance(
                     QString::fromUtf8(candidate.data(), static_cast<qsizetype>(candidate.size())));
             },
             estimate)) {
        lines << QString::fromStdString(line);
    }
    return lines;
}

const FormLabel::Setting& FormLabel::Set() const {
    if (set_ && set_->caption == caption_ && set_->size == size() && set_->font == font()) {
        return *set_;
    }
    set_.emplace();
    set_->caption = caption_;
    set_->size = size();
    set_->font = font();
    set_->lines = BrokenLines();
    int top = 0;
    for (const QString& text : set_->lines) {
        if (top >= height()) {
            break;  // out of sight
        }
        auto& layout = set_->laidOut.emplace_back(std::make_unique<QTextLayout>(text, font()));
        layout->setCacheEnabled(true);
        QTextLine line = OnOneLine(*layout);
        const int left =
            align_ == Align::Centre ? (width() - qRound(line.horizontalAdvance())) / 2 : 0;
        // Set on the label's own lines: its baseline where the face's ascent puts it.
        line.setPosition(QPointF(left, top + Metrics().ascent - line.ascent()));
        top += Metrics().height;
    }
    return *set_;
}

void FormLabel::BreakAhead() const {
    Set();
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
    for (const auto& layout : Set().laidOut) {
        layout->draw(&painter, QPointF());
    }
}

}  // namespace rudizer
