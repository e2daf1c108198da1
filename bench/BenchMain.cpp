// Runs every registered benchmark and prints each figure as a ratio against
// its floor. Exit code 1 when a figure misses its budget.
#include "Bench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <map>

namespace trelvan::bench {
namespace {

// Returns the benchmark table as a function-local static, so registrations made during static
// initialization in other files find it already built; being a std::map, it runs benchmarks in
// name order.
std::map<std::string, FigureFunction>& registry() {
    static std::map<std::string, FigureFunction> benchmarks;
    return benchmarks;
}

// The child modes live in a separate table, looked up only when the executable is started as a
// child process.
std::map<std::string, ChildFunction>& children() {
    static std::map<std::string, ChildFunction> modes;
    return modes;
}

} // namespace

// Registering a name a second time replaces the earlier function.
bool registerChild(const char* name, ChildFunction function) {
    children()[name] = std::move(function);
    return true;
}

bool registerBenchmark(const char* name, FigureFunction function) {
    registry()[name] = std::move(function);
    return true;
}

// Times each call of work on its own, then sorts and returns the element at size/2. For 5 runs
// that is index 2, the true middle; for an even count it is the upper of the two middle values.
// Expects runs of at least one.
double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        // nsecsElapsed divided by 1e6 gives milliseconds with sub-millisecond precision.
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace trelvan::bench

int main(int argc, char** argv) {
    using namespace trelvan::bench;
    // Both variables are set before QApplication is built, because the platform plugin is chosen
    // in its constructor. A value the caller already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TRELVAN_AUDIO_SINK"))
        qputenv("TRELVAN_AUDIO_SINK", "fakesink sync=true");
    QApplication application(argc, argv);
    // Benchmarks start this same executable as "--child name args…". mid(3) drops the program
    // path, "--child" and the name. An unknown name exits with 2.
    if (argc > 2 && std::string(argv[1]) == "--child") {
        const auto child = children().find(argv[2]);
        return child == children().end() ? 2 : child->second(application.arguments().mid(3));
    }
    // An optional first argument keeps only the benchmarks whose name contains it.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    int missed = 0;
    std::printf("%-58s %12s %12s %8s %8s\n", "figure", "measured", "floor", "ratio", "budget");
    for (const auto& [name, function] : registry()) {
        if (!only.isEmpty() && !QString::fromStdString(name).contains(only))
            continue;
        // What is heard needs a sound server of its own and minutes: only on request.
        if (only.isEmpty() && name == "heard")
            continue;
        for (const Figure& f : function()) {
            double ratio = 0;
            // The ratio stays 0 when either value is not positive, so a report-only or failed
            // figure can miss only through absoluteLimit. For example, with measured 150 ms and
            // floor 100 ms (lower is better) the ratio is 1.5x; a budget of 1.5 is not exceeded,
            // because the test is strictly greater.
            if (f.floor > 0 && f.measured > 0)
                ratio = f.higherIsBetter ? f.floor / f.measured : f.measured / f.floor;
            bool ok = true;
            if (f.budget > 0 && ratio > f.budget)
                ok = false;
            if (f.absoluteLimit > 0 && f.measured > f.absoluteLimit)
                ok = false;
            missed += ok ? 0 : 1;
            // The budget column shows the absolute limit when one is set, otherwise the ratio
            // budget, otherwise "report".
            const QString budget = f.absoluteLimit > 0
                                       ? QStringLiteral("<=%1").arg(f.absoluteLimit)
                                       : (f.budget > 0 ? QStringLiteral("<=%1x").arg(f.budget)
                                                       : QStringLiteral("report"));
            std::printf("%-58s %9.2f %-2s %9.2f %-2s %7.2fx %8s %s\n", qPrintable(f.name),
                        f.measured, qPrintable(f.unit), f.floor, qPrintable(f.unit), ratio,
                        qPrintable(budget), ok ? "" : "MISSED");
            if (!f.note.isEmpty())
                std::printf("    %s\n", qPrintable(f.note));
        }
    }
    return missed == 0 ? 0 : 1;
}
