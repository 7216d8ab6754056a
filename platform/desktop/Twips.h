#pragma once

#include <QtGlobal>

// Twips are the unit of every stored size and position: 1440 to the inch of the
// screen's logical resolution, so 15 twips to the pixel at 96 DPI.
class Twips
{
public:
    static constexpr double perInch = 1440.0;

    // The logical DPI of the primary screen; 96 when there is no screen.
    static double screenDpi();

    static double perPixel(double dpi = screenDpi());
    // Whole pixels, rounded half to even.
    static int toPixels(double twips, double dpi = screenDpi());
    static double fromPixels(double pixels, double dpi = screenDpi());
};
