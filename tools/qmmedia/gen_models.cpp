// Generators "model" (.sig) and "motion" (.qua): glTF files from the model recipes of
// content/media/models (language in model_recipe.h).
#include "tools/qmmedia/generator.h"
#include "tools/qmmedia/gltf_writer.h"
#include "tools/qmmedia/model_recipe.h"
#include "tools/qmmedia/recipe.h"

namespace qmmedia {
namespace {

void RunModel(const Job& job) { WriteText(job.out, ModelToGltf(BuildModel(ReadTextFile(job.recipePath)))); }

void RunMotion(const Job& job) { WriteText(job.out, MotionToGltf(BuildMotion(ReadTextFile(job.recipePath)))); }

QMMEDIA_GENERATOR("model", RunModel, false);
QMMEDIA_GENERATOR("motion", RunMotion, false);

}  // namespace
}  // namespace qmmedia
