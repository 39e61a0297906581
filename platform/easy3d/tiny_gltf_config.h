// The glTF reader as the kit builds it: pictures are never decoded from model files
// (textures come from E3DCreateTexture) and nothing outside the file is read, so a buffer or
// image that names another file fails to load. Every user includes this, never the library
// header itself, so that all agree on these settings.
#pragma once

#include "platform/internal.h"

#include <fstream>

#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>
