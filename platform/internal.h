// Every header inside the platform layer includes this first. Game code reaches the layer
// only through the stand-in headers under platform/include; the layer itself, its own
// tests, benchmarks and fuzz targets, and the build tools that share its text codec are
// built with QM_PLATFORM_INTERNAL.
#pragma once

#ifndef QM_PLATFORM_INTERNAL
#error "This header is inside the platform layer: game code includes only the stand-in headers of platform/include."
#endif
