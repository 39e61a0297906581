// The glTF reader's implementation, compiled once with the kit's settings.
#define TINYGLTF_IMPLEMENTATION
#include "platform/easy3d/tiny_gltf_config.h"
