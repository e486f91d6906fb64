// Written by tools/fit_probcut (make train): do not edit. 618 positions from 40
// noisy self-play games (seed 1), plain searches of depth 0 to 8, on
// the weights described as: tools/train with GAMES=24000 SEED=1 NOISE=10 LATE_PER_STAGE=60000 EXACT_PER_STAGE=30000 PER_STAGE=24000 EXACT_STAGE=8 FIRST_STAGE=0 SEARCH_DEPTH=5 LAMBDA=2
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
        {0.9845f, 0.7751f, 4.8710f},
        {0.9959f, -0.3523f, 3.6203f},
        {0.9937f, 1.3907f, 6.0746f},
        {1.0035f, -0.4008f, 5.0168f},
        {1.0109f, 0.5737f, 4.4845f},
        {1.0148f, 0.0441f, 4.3257f},
    },
    {  // 20 to 29 empty squares
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.9931f, 1.4350f, 4.4274f},
        {1.0077f, -0.4877f, 4.1519f},
        {1.0037f, 2.0980f, 5.4865f},
        {1.0119f, -0.1286f, 5.2763f},
        {1.0141f, 0.9666f, 5.3867f},
        {1.0199f, 0.1847f, 4.7325f},
    },
    {  // 30 to 39 empty squares
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {1.0508f, 1.4298f, 3.2546f},
        {1.0367f, 0.2000f, 2.7370f},
        {1.0736f, 1.6535f, 4.1932f},
        {1.0607f, 0.1435f, 3.2499f},
        {1.0341f, 0.3360f, 3.4748f},
        {1.0248f, -0.0643f, 3.1232f},
    },
    {  // 40 to 49 empty squares
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {1.0273f, 0.4626f, 2.7349f},
        {1.0005f, -0.0465f, 2.1919f},
        {1.0466f, 0.7378f, 3.4128f},
        {1.0223f, 0.2849f, 2.4421f},
        {1.0295f, 0.4773f, 2.1644f},
        {1.0194f, 0.4741f, 2.0366f},
    },
    {  // 50 to 60 empty squares
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.0000f, 0.0000f, 0.0000f},
        {0.9491f, -0.2386f, 1.7555f},
        {0.9846f, -0.0468f, 1.5076f},
        {0.9704f, -0.2934f, 2.0025f},
        {0.9999f, 0.0566f, 1.9274f},
        {1.0174f, -0.1766f, 1.8296f},
        {1.0180f, -0.1081f, 1.4014f},
    },
};

#endif  // OTHELLO_SEARCH_PROBCUT_FITS_H_
