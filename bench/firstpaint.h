// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the start-up benchmarks measure: the moment a window's first frame has
// been painted. At that moment the process writes one line on standard output
// and ends at once, without tearing anything down: "painted" with the times
// of its phases in milliseconds since CIFRATOR_BENCH_SPAWN_NS, or with
// CIFRATOR_BENCH_MEMORY set, its resident and proportional set sizes in KiB.

class QWidget;

void reportFirstPaint(QWidget *window);
