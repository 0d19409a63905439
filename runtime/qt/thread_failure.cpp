#include "runtime/qt/thread_failure.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace rudizer {

namespace {

// The toolkit's own words, from QThread::start, followed by the system's reason in brackets.
constexpr char kThreadFailed[] = "QThread::start: Thread creation error";

void OnToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String(kThreadFailed))) {
        const QString reason =
            message.mid(static_cast<qsizetype>(sizeof kThreadFailed - 1)).trimmed();
        std::fprintf(stderr, "rudizer: the toolkit could not start a thread it needs %s\n",
                     reason.toLocal8Bit().constData());
        // The thread that is missing may be the one others wait for; nothing is torn down, since
        // the toolkit's state is half made.
        std::_Exit(1);
    }
    const QString line = qFormatLogMessage(type, context, message);
    if (line.isNull()) {
        return;  // a message pattern that leaves the message out
    }
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

}  // namespace

void EndWhereToolkitThreadFails() {
    qInstallMessageHandler(OnToolkitMessage);
}

}  // namespace rudizer
