// Written by tools/fit_probcut (make train): do not edit. 618 positions from 40
// noisy self-play games (seed 1), plain searches of depth 0 to 8, on
// the weights described as: tools/train with GAMES=24000 SEED=1 NOISE=10 LATE_PER_STAGE=100000 EXACT_PER_STAGE=30000 PER_STAGE=60000 EXACT_STAGE=8 FIRST_STAGE=0 SEARCH_DEPTH=5 LAMBDA=2
// PROBCUT_FITS[stage][depth] = {a, b, sigma}: a search of that depth
// is a * (its shallow partner's value) + b, off by sigma discs (one
// standard deviation); sigma 0 where there were too few positions.
#ifndef OTHELLO_SEARCH_PROBCUT_FITS_H_
#define OTHELLO_SEARCH_PROBCUT_FITS_H_

#include "search/probcut.h"

constexpr int PROBCUT_FITTED_DEPTH = 8;

inline constexpr ProbCutFit PROBCUT_FITS[PROBCUT_STAGES][PROBCUT_FITTED_DEPTH + 1] = {
    {  // 0 to 9 empty squares
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
    },
    {  // 10 to 19 empty squares
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {1.0136f, 1.0113f, 4.8250f},
        {1.0340f, 0.0344f, 3.6816f},
        {1.0203f, 1.6340f, 6.1008f},
        {1.0474f, 0.3109f, 5.2978f},
        {1.0313f, 0.9191f, 4.6850f},
        {1.0133f, 0.3123f, 4.2024f},
    },
    {  // 20 to 29 empty squares
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.9960f, 1.4070f, 4.1358f},
        {1.0012f, 0.3134f, 3.5369f},
        {1.0025f, 2.1068f, 5.2195f},
        {1.0111f, 0.7319f, 4.3688f},
        {1.0136f, 1.2536f, 4.1492f},
        {1.0123f, 0.1235f, 3.9984f},
    },
    {  // 30 to 39 empty squares
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {1.0186f, 0.8470f, 3.3192f},
        {1.0210f, 0.3521f, 2.9092f},
        {1.0395f, 0.8858f, 4.3438f},
        {1.0370f, 0.4191f, 4.0042f},
        {1.0303f, 0.2067f, 3.9516f},
        {1.0330f, 0.1602f, 3.4508f},
    },
    {  // 40 to 49 empty squares
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {1.0314f, 1.0553f, 2.1501f},
        {1.0300f, 0.5230f, 1.9228f},
        {1.0985f, 1.4530f, 2.7476f},
        {1.0899f, 0.9600f, 2.5197f},
        {1.0835f, 0.3937f, 2.1394f},
        {1.0739f, 0.5199f, 2.5667f},
    },
    {  // 50 to 60 empty squares
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.9245f, -0.4511f, 1.8226f},
        {0.9749f, 0.0039f, 1.4986f},
        {0.9189f, -0.4448f, 2.2125f},
        {0.9799f, 0.1883f, 1.7216f},
        {1.0129f, -0.0360f, 1.6897f},
        {1.0162f, -0.0422f, 1.3414f},
    },
};

#endif  // OTHELLO_SEARCH_PROBCUT_FITS_H_
