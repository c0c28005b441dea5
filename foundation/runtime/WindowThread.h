#pragma once
// Work handed to the window thread from anywhere (a worker's result, a
// change to show): the window layer installs the poster that queues it on
// its event loop. Without one nothing is queued and the post answers false.
#include <functional>

using WindowThreadTask = std::function<void()>;
using WindowThreadPoster = std::function<void(WindowThreadTask task)>;

// Installs the poster (an empty one removes it) and answers the previous one.
WindowThreadPoster SetWindowThreadPoster(WindowThreadPoster poster);

// Queues the task on the window thread; false, the task dropped, without a
// poster or with an empty task. Safe from any thread.
bool PostToWindowThread(WindowThreadTask task);
