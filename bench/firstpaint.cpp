#include "firstpaint.h"

#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

long smapsField(const QByteArray &rollup, const char *name)
{
    for (const QByteArray &line : rollup.split('\n')) {
        if (line.startsWith(name))
            return line.mid(qsizetype(qstrlen(name))).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

class FirstPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // The frame is complete once the painting of this round returns.
            QTimer::singleShot(0, [] { finish(); });
        }
        return false;
    }

private:
    static void finish()
    {
        if (qEnvironmentVariableIsSet("CIFRATOR_BENCH_MEMORY")) {
            QFile file(QStringLiteral("/proc/self/smaps_rollup"));
            const QByteArray rollup = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            std::printf("rss %ld pss %ld\n", smapsField(rollup, "Rss:"), smapsField(rollup, "Pss:"));
        } else {
            std::printf("painted\n");
        }
        std::fflush(stdout);
        std::_Exit(0);
    }

    bool seen_ = false;
};

} // namespace

void reportFirstPaint(QWidget *window)
{
    window->installEventFilter(new FirstPaint(window));
}
