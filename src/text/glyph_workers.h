#pragma once
// Renders the records of a glyph table on helper threads while the calling thread reports
// progress. The helpers run only the render function, which must touch nothing but its own
// workspace and the record it is given, so the table comes out the same for any number of
// threads.

#include <functional>

namespace hotaru {

// Calls render(worker, index) once for every index in [0, count), on up to `workers` threads
// (worker numbers 0 to workers - 1; each worker's calls follow one another). On the calling
// thread, progress(done) is called once the records [0, done) are finished, for multiples
// `done` of progressStep below count, and progress(count) at the end. With everyStep the
// calls are the same whatever the threads' timing: every multiple is reported. Without it
// only the last multiple reached since the previous call is, so that a slow progress display
// never holds the work up. When no thread can be started, everything runs on the calling
// thread as worker 0.
void RenderRecords(int count, int workers, const std::function<void(int worker, int index)> &render,
                   int progressStep, bool everyStep, const std::function<void(int done)> &progress);

// The threads worth starting for a glyph table: the machine's processors, at most four.
int DefaultRenderWorkers();

}  // namespace hotaru
