// A windowless text field: it fills its rectangle with its back colour and draws its caption from
// the top edge, left-aligned or centred, breaking lines at spaces only. A word too long for its
// line stays whole and is cut off at the edge. Plain text: no markup and no mnemonics. What a
// label shows is decided by the window that owns it.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "core/base/layout.h"
#include "runtime/qt/convert.h"

namespace rudizer {

class FormLabel final : public QWidget {
    Q_OBJECT

public:
    FormLabel(const ControlLayout& declared, QWidget* parent);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    Align Alignment() const { return align_; }
    QColor ForeColor() const { return fore_; }
    QColor BackColor() const { return back_; }
    int LineAscent() const { return Metrics().ascent; }
    int LineHeight() const { return Metrics().height; }

    // The lines the caption is drawn in, as the current width breaks it.
    QStringList Lines() const;
    // Works out the lines and where they are set before the label is first drawn.
    void BreakAhead() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    QColor fore_;
    QColor back_;
    Align align_;
    FontDesc fontDesc_;
    // Worked out when first needed, so that the font engine they take is loaded while the window
    // manager maps the window rather than before.
    const LineMetrics& Metrics() const;
    mutable std::optional<LineMetrics> lineMetrics_;
    // The caption as it is drawn, for the caption, size and font it was set for: its lines, and
    // those in sight each laid out once where it is drawn.
    struct Setting {
        QString caption;
        QSize size;
        QFont font;
        QStringList lines;
        std::vector<std::unique_ptr<QTextLayout>> laidOut;
    };
    const Setting& Set() const;
    QStringList BrokenLines() const;
    mutable std::optional<Setting> set_;
};

}  // namespace rudizer
