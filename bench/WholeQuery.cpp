// One whole query of namescore-a with its delay box at 0: the query button's click through to
// the finished row (its row inserted, every status written, the score, comment and colours set,
// the pauses asked for and ended, and whatever those pauses process), beside the same click on a
// plain QPushButton of the same window whose handler does nothing, so the figure shows what the
// query adds to a click.
//
// Two figures. Single queries: each click is the button's own click(), so the figure leaves out
// the button repainting itself pressed and released, which any click costs; events are
// processed between samples. A burst: that many press-and-release pairs posted to the button at
// once, as input arrives, timed from the posting to the moment every row is complete.
//
//   bench_whole_query [--quick] [--queries N]
#include "ControlNumbers.h"
#include "Kit.h"
#include "NameScoreApp.h"
#include "Report.h"
#include "Text.h"
#include "builds/Builds.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QPushButton>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void PostClick(QWidget* widget) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(at);
    const QPointingDevice* device = QPointingDevice::primaryPointingDevice();
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                        Qt::LeftButton, Qt::LeftButton,
                                                        Qt::NoModifier, device));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                        Qt::LeftButton, Qt::NoButton,
                                                        Qt::NoModifier, device));
}

// Clicks the button and processes events until `done` says it was handled; returns
// microseconds.
template <typename Done> double TimeOneClick(QWidget* widget, Done done) {
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (button == nullptr) {
        std::fprintf(stderr, "bench_whole_query: the control is not a button\n");
        std::exit(1);
    }
    const long long start = bench::NowNs();
    button->click();
    while (!done()) {
        QCoreApplication::processEvents();
    }
    return static_cast<double>(bench::NowNs() - start) / 1000.0;
}

// Settles paints and layout between samples, so each sample starts from a quiet queue.
void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char** argv) {
    const bool quick = bench::Quick(argc, argv);
    int queries = quick ? 20 : 1000;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--queries") {
            queries = std::max(1, bench::IntArgument("bench_whole_query", argv[i + 1]));
        }
    }

    QApplication application(argc, argv);
    namescore::NameScoreApp app(namescore::NamescoreA());
    app.Start();
    platform::Window& window = app.Window();
    window.Show();
    window.SetContent(namescore::kNameBox, platform::TextFromUtf8("张三男"));
    window.SetContent(namescore::kDelayBox, platform::TextFromUtf8("0"));
    QWidget* queryButton = window.ControlWidget(namescore::kQueryButton);
    platform::SuperListboxEx* list = window.List(namescore::kResultList);

    // The baseline: a button of the query button's size in the same window, doing nothing.
    QPushButton plain("plain", queryButton->parentWidget());
    plain.setGeometry(queryButton->geometry().translated(0, queryButton->height() + 4));
    plain.show();
    int plainClicks = 0;
    QObject::connect(&plain, &QPushButton::clicked, &plain, [&] { ++plainClicks; });
    Settle();

    // A query is complete when its row holds a comment (the last cell it writes).
    const auto rowsDone = [&] {
        const int rows = platform::ItemCount_SuperListboxEx(list);
        return rows > 0 && !platform::ItemTitle_SuperListboxEx(list, 0, 3).empty() ? rows : 0;
    };

    std::vector<double> ours;
    std::vector<double> baseline;
    const int warmUp = quick ? 2 : 20;
    for (int i = 0; i < warmUp + queries; ++i) {
        const int rowsBefore = platform::ItemCount_SuperListboxEx(list);
        const double queryUs =
            TimeOneClick(queryButton, [&] { return rowsDone() == rowsBefore + 1; });
        Settle();
        const int clicksBefore = plainClicks;
        const double plainUs =
            TimeOneClick(&plain, [&] { return plainClicks == clicksBefore + 1; });
        Settle();
        if (i >= warmUp) {
            ours.push_back(queryUs);
            baseline.push_back(plainUs);
        }
    }

    // The burst: every click posted before the first is handled. Each later click is taken up
    // inside the pause of the one before, so the queries nest; all are done when every row
    // holds its comment.
    platform::DeleteItem_SuperListboxEx(list, -1, 0);
    Settle();
    const long long burstStart = bench::NowNs();
    for (int i = 0; i < queries; ++i) {
        PostClick(queryButton);
    }
    const auto allComplete = [&] {
        if (platform::ItemCount_SuperListboxEx(list) < queries) {
            return false;
        }
        for (int row = 0; row < queries; ++row) {
            if (platform::ItemTitle_SuperListboxEx(list, row, 3).empty()) {
                return false;
            }
        }
        return true;
    };
    while (!allComplete()) {
        QCoreApplication::processEvents();
    }
    const double burstMs = static_cast<double>(bench::NowNs() - burstStart) / 1e6;

    bench::Title("one whole query of namescore-a, delay box at 0 (click to finished row)");
    const double median = bench::Median(ours);
    const double plainMedian = bench::Median(baseline);
    bench::Line("query: median " + bench::Format("%.1f", median) + " us, max " +
                bench::Format("%.1f", bench::Max(ours)) + " us over " +
                std::to_string(ours.size()) + " queries");
    bench::Line("plain button, empty handler: median " + bench::Format("%.1f", plainMedian) +
                " us");
    bench::Line(std::to_string(queries) + " clicks posted at once: all rows complete after " +
                bench::Format("%.1f", burstMs) + " ms");
    bench::Result("whole query, delay 0", bench::Format("median %.0f us", median),
                  bench::Format("empty click %.0f us", plainMedian), "-", "median <= 200 us",
                  median <= 200.0);
    bench::Result("burst of clicks, delay 0",
                  std::to_string(queries) + " in " + bench::Format("%.0f ms", burstMs), "-", "-",
                  "1000 in well under 1 s",
                  burstMs * 1000.0 / static_cast<double>(queries) < 500.0);
    window.Close();
    return 0;
}
