#pragma once
// The native screen size the title records, and whether the render resolution was lowered.

struct Resolution {
    int nWidth = 0;
    int nHeight = 0;
    bool bChangeResolution = false;
};
