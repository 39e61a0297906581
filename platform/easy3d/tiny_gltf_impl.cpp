// The glTF reader's implementation, compiled once. Pictures are never decoded from model
// files (textures come from E3DCreateTexture) and nothing outside the file is read: a
// buffer or image that names another file fails to load.
#include <fstream>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>
