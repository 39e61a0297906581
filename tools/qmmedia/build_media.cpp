/*
 * Turns manifest rows into jobs and runs their generators, collecting every failure as a message.
 * Rows not named in options.only, when it is non-empty, are skipped, and rows naming no known
 * generator become problems at once. Jobs whose generator is marked threaded are shared out to
 * worker threads through an atomic index, while the calling thread runs the serial jobs at the
 * same time. Exceptions from a job become problem strings added under a mutex, so one failing file
 * does not stop the others.
 */
#include "tools/qmmedia/build_media.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "tools/qmmedia/generator.h"
#include "tools/qmmedia/manifest.h"

namespace qmmedia {

std::vector<std::string> BuildMedia(const BuildOptions& options) {
  Manifest manifest = ReadManifest(options.content / "manifest.txt");
  std::vector<std::string> problems = manifest.problems;
  std::vector<Job> serial, threaded;
  for (const ManifestRow& row : manifest.rows) {
    if (!options.only.empty() &&
        std::find(options.only.begin(), options.only.end(), row.name) == options.only.end())
      continue;
    const Generator* g = FindGenerator(row.generator);
    if (!g) {
      problems.push_back(row.name + " (manifest.txt:" + std::to_string(row.line) + "): no generator '" +
                         row.generator + "'");
      continue;
    }
    Job job;
    job.name = row.name;
    job.generator = row.generator;
    job.check = row.check;
    job.recipe = row.recipe;
    job.args = row.args;
    job.width = row.width;
    job.height = row.height;
    job.line = row.line;
    job.contentDir = options.content;
    job.recipePath = options.content / row.recipe;
    job.out = options.out / RelativeOutputPath(row.name);
    job.cacheDir = options.cache;
    (g->threaded ? threaded : serial).push_back(job);
  }
  std::mutex lock;
  // The output folder is created before the generator runs; any std::exception, including one from
  // creating the folder, is caught per job.
  auto run = [&](const Job& job) {
    try {
      std::filesystem::create_directories(job.out.parent_path());
      FindGenerator(job.generator)->run(job);
    } catch (const std::exception& e) {
      // Workers and the calling thread can both append here at the same time.
      std::lock_guard<std::mutex> guard(lock);
      problems.push_back(job.name + " (manifest.txt:" + std::to_string(job.line) + ", " + job.recipe +
                         "): " + e.what());
    }
  };
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  // Worker count is the smaller of max(1, threads) and the threaded job count: threads 0 with 5
  // jobs gives 1 worker, threads 4 with 2 jobs gives 2.
  for (int t = 0; t < std::max(1, options.threads) && t < static_cast<int>(threaded.size()); ++t)
    workers.emplace_back([&] {
      // The atomic post-increment hands each index to exactly one worker; a worker stops once the
      // index passes the end.
      for (size_t i; (i = next++) < threaded.size();) run(threaded[i]);
    });
  for (const Job& job : serial) run(job);
  for (std::thread& w : workers) w.join();
  return problems;
}

}  // namespace qmmedia
