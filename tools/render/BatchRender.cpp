/*
 * Renders a batch of input files into one folder in parallel. jobsFor first makes sure the folder
 * exists and turns the batch options into one single-file RenderOptions per input, refusing two
 * inputs that would share an output name. renderBatch starts a pool of threads that take job
 * indices from a shared atomic counter and call renderFile on each. Each job reports progress into
 * its own atomic slot, and the calling thread sums these slots every 100 ms for the batch
 * progress. A mutex keeps summaries, notes and progress calls from interleaving, and failures are
 * recorded per job so the other files go on.
 */
#include "BatchRender.h"

#include "RenderJob.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace nuvela::render
{
namespace
{
// Each input's own render: the batch's settings, its input, its output.
std::vector<RenderOptions> jobsFor(const RenderOptions& batch)
{
    if (!batch.outDir.isDirectory() && !batch.outDir.createDirectory())
        throw RenderError("cannot create the output folder " + batch.outDir.getFullPathName().toStdString());
    std::vector<RenderOptions> jobs;
    std::set<juce::String> names;
    for (const auto& input : batch.inputs)
    {
        // Copying the whole batch carries every shared setting; clearing inputs and outDir and
        // filling input and output leaves the copy describing exactly one file in and one file
        // out.
        auto job = batch;
        job.inputs.clear();
        job.outDir = juce::File();
        job.input = input;
        job.output = batch.outDir.getChildFile(input.getFileNameWithoutExtension() + ".wav");
        // Output names are compared by file name alone, so inputs a/take.flac and b/take.wav both
        // map to take.wav and the batch is refused before anything renders.
        if (!names.insert(job.output.getFileName()).second)
            throw RenderError("two inputs would both be written to " +
                              job.output.getFullPathName().toStdString() + "; rename one");
        jobs.push_back(std::move(job));
    }
    return jobs;
}
} // namespace

int renderBatch(const RenderOptions& options, std::ostream& out, std::ostream& err,
                const std::function<void(double)>& progress)
{
    const auto jobs = jobsFor(options);
    const size_t count = jobs.size();
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    // An explicit jobs count wins, else one per core; the clamp keeps at least one worker and no
    // more workers than files, e.g. 8 cores and 3 files start 3 threads.
    const int workers = std::clamp(options.jobs > 0 ? options.jobs : cores, 1, int(count));

    // One slot per file, written by the worker rendering it and read by the progress loop; atomics
    // let both threads use it without taking the lock.
    const auto fractions = std::make_unique<std::atomic<double>[]>(count);
    std::atomic<size_t> next{0};
    std::atomic<size_t> finished{0};
    std::mutex printing;
    std::vector<juce::String> failures(count);

    const auto work = [&]
    {
        // The atomic post-increment hands each index to exactly one thread; a worker stops when
        // the index it draws reaches count.
        for (size_t i = next++; i < count; i = next++)
        {
            std::ostringstream summary, notes;
            juce::String failure;
            try
            {
                renderFile(jobs[i], summary, notes, [&fractions, i](double f) { fractions[i] = f; });
            }
            catch (const std::exception& e)
            {
                failure = e.what();
            }
            // Set to 1 even after a failure, so a failed file still counts as done in the batch
            // progress.
            fractions[i] = 1.0;
            // Holding the lock keeps a file's summary and notes together when several workers
            // finish at once.
            const std::lock_guard<std::mutex> lock(printing);
            failures[i] = failure;
            if (failure.isEmpty())
                out << summary.str() << std::flush;
            else
                err << "nuvela-render: " << jobs[i].input.getFileName() << ": " << failure << "\n";
            err << notes.str();
            // Counted only after the file's lines are printed; the wait loop below ends when this
            // reaches count.
            ++finished;
        }
    };

    const auto started = juce::Time::getMillisecondCounterHiRes();
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w)
        threads.emplace_back(work);
    // The calling thread polls instead of joining at once, so the progress callback runs on this
    // thread.
    while (finished.load() < count)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        double sum = 0.0;
        for (size_t i = 0; i < count; ++i)
            sum += fractions[i].load();
        const std::lock_guard<std::mutex> lock(printing);
        // Capped at 0.999 so that 1.0 is reported only once, after every thread has joined.
        if (progress)
            progress(std::min(sum / double(count), 0.999));
    }
    for (auto& t : threads)
        t.join();
    if (progress)
        progress(1.0);

    // An empty failure text means the file rendered; any text marks it as failed.
    const auto failed =
        std::count_if(failures.begin(), failures.end(), [](auto& f) { return f.isNotEmpty(); });
    out << "batch:    " << count - size_t(failed) << " of " << count << " files rendered, " << workers
        << " at a time, in " << juce::String((juce::Time::getMillisecondCounterHiRes() - started) / 1000.0, 1)
        << " s\n";
    if (failed == 0)
        return 0;
    // Names every failed input in input order on one line, and the batch exits with 1.
    err << "nuvela-render: " << failed << " of " << count << " files failed:";
    for (size_t i = 0; i < count; ++i)
        if (failures[i].isNotEmpty())
            err << " " << jobs[i].input.getFileName();
    err << "\n";
    return 1;
}

} // namespace nuvela::render
