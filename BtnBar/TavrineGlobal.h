/*
 * Exports the symbols when building the library and imports them otherwise.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(TAVRINE_LIBRARY)
#define TAVRINE_EXPORT Q_DECL_EXPORT
#else
#define TAVRINE_EXPORT Q_DECL_IMPORT
#endif
