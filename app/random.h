// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <random>

// The source of random numbers. The program seeds it from the system tick
// count at start-up and at every Start; tests give it a seed of their own or
// replace it with a scripted source.
class RandomSource
{
public:
    RandomSource() = default;
    virtual ~RandomSource() = default;
    // A source is used through a reference to it; a copy would be cut down
    // to the interface, and a copy of a seeded one would repeat its numbers.
    Q_DISABLE_COPY_MOVE(RandomSource)
    // A whole number from 0 to n - 1, each equally likely; 0 when n < 1.
    virtual qint64 R(qint64 n) = 0;
};

class SeededRandom final : public RandomSource
{
public:
    explicit SeededRandom(quint64 seed = 0) : engine_(seed) {}
    void seedFromTickCount();
    qint64 R(qint64 n) override;

private:
    std::mt19937_64 engine_;
};

// The program's one random generator.
SeededRandom &programRandom();

// Milliseconds since the operating system started.
quint64 systemTickCount();
