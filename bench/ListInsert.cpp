// Inserting rows at the top of the result list, as a query does (one row, then four texts and
// four colours), beside a QStandardItemModel in a QTableView doing the same, both shown.
//
// The list is namescore-a's own 超级列表框EX1, loaded from its definition in a window of its
// size. Events are processed every 10,000 rows and at the end, so layout and paint take their
// share and the view's deferred work cannot pile up; the time includes them. A paint of the
// shown rows costs the same with any number of rows below them, so it is kept rare enough not
// to pass for a cost per row. Memory per row is the growth of the resident set over the run
// divided by the rows.
//
// Each run is a process of its own (this program again, with --one), so no run inherits the
// heap another freed, and none waits for a hundred thousand rows to be torn down.
//
//   bench_list_insert [--quick] [--rows SMALL,LARGE]
//   bench_list_insert --one kit|standard ROWS      one run; prints "ONE seconds bytes-per-row"
#include "Form.h"
#include "Kit.h"
#include "Report.h"
#include "builds/Builds.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kEventsEvery = 10000;

struct Run {
    double seconds = 0;
    double bytesPerRow = 0;
};

const platform::ControlDef& ListControl(const namescore::BuildSettings& build) {
    for (const platform::ControlDef& control : build.window.controls) {
        if (control.kind == platform::ControlKind::SuperListboxEx) {
            return control;
        }
    }
    std::fprintf(stderr, "the build has no SuperListboxEx\n");
    std::exit(1);
}

void Drain() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
}

struct RowTexts {
    std::array<platform::Text, 4> text;
    std::array<platform::Argb, 4> colour;
};

std::vector<RowTexts> Samples() {
    const char* rows[][4] = {
        {"张三", "男", "95分", "很棒，非常不错"},
        {"李四", "女", "87分", "上等，正常使用"},
        {"王小明", "男", "100分", "满分，相当不错"},
        {"赵丽", "女", "72分", "及格，继续使用"},
    };
    const platform::Argb colours[] = {0xFF000000, 0xFFEE3F4D, 0xFFFF922B, 0xFF343A40};
    std::vector<RowTexts> samples;
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        RowTexts sample;
        for (std::size_t c = 0; c < 4; ++c) {
            sample.text[c] = platform::TextFromUtf8(rows[r][c]);
            sample.colour[c] = colours[(r + c) % std::size(colours)];
        }
        samples.push_back(sample);
    }
    return samples;
}

Run Kit(const namescore::BuildSettings& build, int rows) {
    const platform::ControlDef& control = ListControl(build);
    platform::WindowDef definition{
        build.window.number, build.window.title, build.window.place, "", {control}};
    std::unique_ptr<platform::Window> window = platform::LoadWindow(definition, {});
    window->Show();
    platform::SuperListboxEx* list = window->List(control.number);
    const std::vector<RowTexts> samples = Samples();
    Drain();

    const long rssBefore = bench::SelfStatusKb("VmRSS");
    const long long start = bench::NowNs();
    for (int i = 0; i < rows; ++i) {
        const RowTexts& sample = samples[static_cast<std::size_t>(i) % samples.size()];
        platform::InsertItem_SuperListboxEx(list, 0, 1, std::nullopt, build.rowHeight);
        for (int c = 0; c < 4; ++c) {
            platform::SetItemTitle_SuperListboxEx(list, 0, c, sample.text[static_cast<size_t>(c)]);
            platform::SetItemFontColor_SuperListboxEx(list, 0, c,
                                                      sample.colour[static_cast<size_t>(c)]);
        }
        if ((i + 1) % kEventsEvery == 0) {
            QApplication::processEvents();
        }
    }
    Drain();
    const double seconds = static_cast<double>(bench::NowNs() - start) / 1e9;
    const long rssAfter = bench::SelfStatusKb("VmRSS");
    // Left standing: the process ends right after the run.
    static_cast<void>(window.release());
    return {seconds, static_cast<double>(rssAfter - rssBefore) * 1024.0 / rows};
}

Run Standard(const namescore::BuildSettings& build, int rows) {
    const platform::ControlDef& control = ListControl(build);
    const platform::ListDef& definition = *control.list;
    // Left standing when the run ends: the process ends right after it, and a QStandardItemModel
    // of many rows takes far longer to tear down than to fill.
    QTableView& view = *new QTableView;
    QStandardItemModel& model =
        *new QStandardItemModel(0, static_cast<int>(definition.columns.size()));
    view.setModel(&model);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.verticalHeader()->hide();
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setDefaultSectionSize(build.rowHeight);
    view.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < static_cast<int>(definition.columns.size()); ++c) {
        view.horizontalHeader()->resizeSection(c, definition.columns[static_cast<size_t>(c)].width);
        model.setHorizontalHeaderItem(c, new QStandardItem(QString::fromStdString(
                                             definition.columns[static_cast<size_t>(c)].title)));
    }
    view.resize(control.place.width, control.place.height);
    view.show();
    // The same texts, already decoded: the kit decodes its GB18030 texts on every write, so the
    // baseline is spared work the kit does.
    std::vector<std::array<QString, 4>> texts;
    std::vector<std::array<QBrush, 4>> brushes;
    for (const RowTexts& sample : Samples()) {
        std::array<QString, 4> t;
        std::array<QBrush, 4> b;
        for (std::size_t c = 0; c < 4; ++c) {
            t[c] = QString::fromStdString(platform::TextToUtf8(sample.text[c]));
            const platform::Argb argb = sample.colour[c];
            b[c] = QBrush(QColor::fromRgba(argb));
        }
        texts.push_back(t);
        brushes.push_back(b);
    }
    Drain();

    const long rssBefore = bench::SelfStatusKb("VmRSS");
    const long long start = bench::NowNs();
    for (int i = 0; i < rows; ++i) {
        const std::size_t s = static_cast<std::size_t>(i) % texts.size();
        QList<QStandardItem*> items;
        for (std::size_t c = 0; c < 4; ++c) {
            auto* item = new QStandardItem(texts[s][c]);
            item->setForeground(brushes[s][c]);
            items.append(item);
        }
        model.insertRow(0, items);
        if ((i + 1) % kEventsEvery == 0) {
            QApplication::processEvents();
        }
    }
    Drain();
    const double seconds = static_cast<double>(bench::NowNs() - start) / 1e9;
    const long rssAfter = bench::SelfStatusKb("VmRSS");
    return {seconds, static_cast<double>(rssAfter - rssBefore) * 1024.0 / rows};
}

// Runs one configuration in a child process: this program again, started without a shell so
// that its path may hold any character.
Run InChild(const std::string& kind, int rows) {
    const auto fail = [&] {
        std::fprintf(stderr, "bench_list_insert: the %s run of %d rows failed\n", kind.c_str(),
                     rows);
        std::exit(1);
    };
    char self[4096] = {};
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        std::fprintf(stderr, "bench_list_insert: cannot find its own program file\n");
        std::exit(1);
    }
    std::string count = std::to_string(rows);
    std::string one = "--one";
    std::string kindArgument = kind;
    char* const arguments[] = {self, one.data(), kindArgument.data(), count.data(), nullptr};

    int output[2];
    if (::pipe(output) != 0) {
        fail();
    }
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addclose(&actions, output[0]);
    ::posix_spawn_file_actions_addclose(&actions, output[1]);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, self, &actions, nullptr, arguments, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (spawned != 0) {
        ::close(output[0]);
        fail();
    }

    std::string printed;
    char buffer[256];
    for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0) {
            printed.append(buffer, static_cast<std::size_t>(n));
        } else if (errno != EINTR) {
            break;
        }
    }
    ::close(output[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }

    // "ONE seconds bytes-per-row", as the child's main prints it.
    Run run;
    std::istringstream line(printed);
    std::string word;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        !(line >> word >> run.seconds >> run.bytesPerRow) || word != "ONE") {
        fail();
    }
    return run;
}

std::string Describe(const Run& run, int rows) {
    return bench::Format("%8.3f s", run.seconds) + ", " +
           bench::Format("%6.2f us/row", run.seconds * 1e6 / rows) + ", " +
           bench::Format("%5.0f B/row", run.bytesPerRow);
}

} // namespace

int main(int argc, char** argv) {
    const bool quick = bench::Quick(argc, argv);
    int small = quick ? 500 : 10'000;
    int large = quick ? 5'000 : 100'000;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--rows") {
            const std::string_view both = argv[i + 1];
            const std::size_t comma = both.find(',');
            small = bench::IntArgument("bench_list_insert", both.substr(0, comma));
            large = bench::IntArgument("bench_list_insert", comma == std::string_view::npos
                                                                ? std::string_view()
                                                                : both.substr(comma + 1));
        }
    }
    if (argc == 4 && std::string(argv[1]) == "--one") {
        QApplication application(argc, argv);
        platform::InitialiseRuntime();
        const namescore::BuildSettings& build = *namescore::FindBuild("namescore-a");
        const int rows = bench::IntArgument("bench_list_insert", argv[3]);
        const Run run = std::string(argv[2]) == "kit" ? Kit(build, rows) : Standard(build, rows);
        std::printf("ONE %.9f %.3f\n", run.seconds, run.bytesPerRow);
        std::fflush(stdout);
        // The figures are out; tearing the rows down is no part of them.
        std::_Exit(0);
    }

    const Run kitSmall = InChild("kit", small);
    const Run standardSmall = InChild("standard", small);
    const Run kitLarge = InChild("kit", large);
    const Run standardLarge = InChild("standard", large);

    bench::Title("inserting rows at the top, 4 texts and 4 colours each, view shown");
    bench::Line("SuperListboxEx      " + std::to_string(small) +
                " rows: " + Describe(kitSmall, small));
    bench::Line("SuperListboxEx      " + std::to_string(large) +
                " rows: " + Describe(kitLarge, large));
    bench::Line("QStandardItemModel  " + std::to_string(small) +
                " rows: " + Describe(standardSmall, small));
    bench::Line("QStandardItemModel  " + std::to_string(large) +
                " rows: " + Describe(standardLarge, large));
    const double growth = kitLarge.seconds / kitSmall.seconds;
    const double standardGrowth = standardLarge.seconds / standardSmall.seconds;
    const double perRowUs = kitLarge.seconds * 1e6 / large;
    const double standardPerRowUs = standardLarge.seconds * 1e6 / large;
    const double scale = static_cast<double>(large) / small;
    bench::Line("time(" + std::to_string(large) + ")/time(" + std::to_string(small) + "): kit " +
                bench::Format("%.2f", growth) + ", QStandardItemModel " +
                bench::Format("%.2f", standardGrowth) + " (flat: " + bench::Format("%.0f", scale) +
                ")");
    const double limit = scale * 1.1;
    bench::Result("list insert at top (" + std::to_string(large) + " rows)",
                  bench::Format("%.2f us/row", perRowUs) + ", growth x" +
                      bench::Format("%.2f", growth) + ", " +
                      bench::Format("%.0f B/row", kitLarge.bytesPerRow),
                  "QStandardItemModel " + bench::Format("%.2f us/row", standardPerRowUs) +
                      ", growth x" + bench::Format("%.2f", standardGrowth) + ", " +
                      bench::Format("%.0f B/row", standardLarge.bytesPerRow),
                  bench::Format("%.2f", bench::Ratio(perRowUs, standardPerRowUs)),
                  "growth <= " + bench::Format("%.0f", limit) + " and <= 5 us/row",
                  growth <= limit && perRowUs <= 5.0);
    return 0;
}
