// Test helpers: a counter's writes as one readable line, "hours 01, minutes 00, seconds 00" or
// "START off, STOP on, CLEAR off", so that test tables compare whole sequences in order.
#pragma once

#include <QString>
#include <QStringList>
#include <type_traits>

#include "core/counter/counter.h"
#include "tests/states.h"

namespace rudizer {

inline QString Describe(const Writes& writes) {
    QStringList parts;
    for (const Write& write : writes) {
        std::visit(
            [&parts](const auto& w) {
                using W = std::decay_t<decltype(w)>;
                if constexpr (std::is_same_v<W, CaptionWrite>) {
                    const char* names[] = {"hours", "minutes", "seconds"};
                    parts << QString::fromLatin1(names[static_cast<int>(w.field)]) + ' ' +
                                 QString::fromStdString(w.text);
                } else {
                    const char* names[] = {"START", "STOP", "CLEAR"};
                    parts << QString::fromLatin1(names[static_cast<int>(w.command)]) +
                                 (w.enabled == kTrue    ? " on"
                                  : w.enabled == kFalse ? " off"
                                                        : " ?");
                }
            },
            write);
    }
    return parts.join(QStringLiteral(", "));
}

inline QString Hms(const CounterState& s) {
    return QStringLiteral("%1:%2:%3").arg(s.Hours).arg(s.Minutes).arg(s.Seconds);
}

}  // namespace rudizer
