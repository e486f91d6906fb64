// Written by tools/fit_probcut (make train): do not edit. 674 positions from 40
// noisy self-play games (seed 1), plain searches of depth 0 to 8, on
// the weights described as: tools/train with GAMES=16000 SEED=1 NOISE=10 PER_STAGE=12000 (8000 in stage 8, 4000 in stages 0-7) EXACT_STAGE=8 SEARCH_DEPTH=5 LAMBDA=2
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
        {0.9783f, 2.6653f, 5.4945f},
        {1.0338f, -0.2917f, 4.6067f},
        {0.9697f, 3.2613f, 7.3241f},
        {1.0301f, -0.1205f, 6.0754f},
        {0.9984f, 1.2040f, 5.5639f},
        {1.0058f, 0.2102f, 5.1819f},
    },
    {  // 20 to 29 empty squares
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {1.0205f, 1.6753f, 5.4780f},
        {1.0038f, -0.4678f, 5.0349f},
        {1.0307f, 2.7794f, 7.3727f},
        {1.0202f, -0.4362f, 6.7550f},
        {1.0389f, 2.1096f, 5.7811f},
        {1.0369f, 0.2988f, 4.8587f},
    },
    {  // 30 to 39 empty squares
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.9536f, 1.5890f, 4.8826f},
        {0.9665f, 0.0668f, 4.3194f},
        {0.9390f, 2.0528f, 6.6673f},
        {0.9838f, 0.0561f, 5.7699f},
        {1.0235f, 0.6817f, 5.5569f},
        {1.0245f, 0.3409f, 4.8894f},
    },
    {  // 40 to 49 empty squares
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {1.0153f, 0.7495f, 2.7470f},
        {1.0030f, 0.2666f, 2.4913f},
        {1.0241f, 1.0994f, 3.4556f},
        {1.0040f, 0.3418f, 3.1486f},
        {1.0127f, 0.7724f, 2.8354f},
        {0.9900f, -0.0888f, 2.6407f},
    },
    {  // 50 to 60 empty squares
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {1.0296f, -0.0731f, 1.7404f},
        {0.9862f, -0.0090f, 1.5535f},
        {1.0513f, -0.0361f, 2.0141f},
        {0.9855f, 0.0463f, 2.0256f},
        {1.0388f, 0.3047f, 1.7596f},
        {1.0499f, -0.0929f, 1.6676f},
    },
};

#endif  // OTHELLO_SEARCH_PROBCUT_FITS_H_
