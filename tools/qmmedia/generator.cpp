/*
 * Holds the list that QMMEDIA_GENERATOR registrations append to, and finds a generator by its
 * exact, case-sensitive name.
 */
#include "tools/qmmedia/generator.h"

namespace qmmedia {

std::string Job::Arg(const std::string& key, const std::string& fallback) const {
  auto it = args.find(key);
  return it == args.end() ? fallback : it->second;
}

std::vector<Generator>& Generators() {
  // A function-local static exists before any registrar in another file appends to it.
  static std::vector<Generator> generators;
  return generators;
}

const Generator* FindGenerator(const std::string& name) {
  for (const Generator& g : Generators())
    if (name == g.name) return &g;
  return nullptr;
}

}  // namespace qmmedia
