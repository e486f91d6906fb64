// Written by tools/fit_probcut (make train): do not edit. 65 positions from 4
// noisy self-play games (seed 1), plain searches of depth 0 to 6, on
// the weights described as: untrained: all zero
// PROBCUT_FITS[stage][depth] = {a, b, sigma}: a search of that depth
// is a * (its shallow partner's value) + b, off by sigma discs (one
// standard deviation); sigma 0 where there were too few positions.
#ifndef OTHELLO_SEARCH_PROBCUT_FITS_H_
#define OTHELLO_SEARCH_PROBCUT_FITS_H_

#include "search/probcut.h"

constexpr int PROBCUT_FITTED_DEPTH = 6;

inline constexpr ProbCutFit PROBCUT_FITS[PROBCUT_STAGES][PROBCUT_FITTED_DEPTH + 1] = {
    {  // 0 to 9 empty squares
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
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
    },
    {  // 20 to 29 empty squares
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
    },
    {  // 30 to 39 empty squares
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
    },
    {  // 40 to 49 empty squares
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
    },
    {  // 50 to 60 empty squares
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
    },
};

#endif  // OTHELLO_SEARCH_PROBCUT_FITS_H_
