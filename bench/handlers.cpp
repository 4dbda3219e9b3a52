// SPDX-License-Identifier: GPL-3.0-or-later
// Timings of the handlers on the real window (offscreen): a whole Start with
// 64 rows, grading 64 answered rows with the history line, and the generator.

#include "app/random.h"
#include "app/tform1.h"
#include "exercises/generator.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <benchmark/benchmark.h>

namespace {

void answerEveryRow(TForm1 &form)
{
    for (int row = 1; row <= TForm1::rowCount; ++row)
        form.findChild<QLineEdit *>(QStringLiteral("Edit%1").arg(row))->setText(QStringLiteral("12"));
}

void BM_Button1Click(benchmark::State &state)
{
    TForm1 form;
    form.show();
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop, its counter unused
        form.Button1Click();
        state.PauseTiming();
        form.Button2Click();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Button1Click)->Unit(benchmark::kMicrosecond); // clazy:exclude=non-pod-global-static (the benchmark library registers each at start)

void BM_Button2Click(benchmark::State &state)
{
    TForm1 form;
    form.show();
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop, its counter unused
        state.PauseTiming();
        form.Button1Click();
        answerEveryRow(form);
        state.ResumeTiming();
        form.Button2Click();
    }
}
BENCHMARK(BM_Button2Click)->Unit(benchmark::kMicrosecond); // clazy:exclude=non-pod-global-static (the benchmark library registers each at start)

void BM_GenerateExercise(benchmark::State &state)
{
    SeededRandom random(1);
    QString previous;
    for (auto _ : state) // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop, its counter unused
        benchmark::DoNotOptimize(GenerateExercise(1, 20, 200, 13, random, previous));
}
BENCHMARK(BM_GenerateExercise); // clazy:exclude=non-pod-global-static (the benchmark library registers each at start)

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
