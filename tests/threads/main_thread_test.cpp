// Work and log lines from other threads reach the main thread in order, at the frame's
// posted-work step, tagged with the thread they came from.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/engine.h"
#include "tests/threads/thread_fixture.h"

namespace marble::testing {
namespace {

class MainThreadTest : public ThreadFixture {};

TEST_F(MainThreadTest, PostedWorkRunsInOrderAtTheNextFrameOnTheMainThread) {
  std::vector<int> ran;
  std::vector<bool> onMain;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i)
      game->PostToMainThread([&, i] {
        ran.push_back(i);
        onMain.push_back(game->OnMainThread());
      });
  });
  // Joining first means all 100 posts have been made, so an empty `ran` shows they are held back
  // and not merely late. The posted lambdas fill the vectors without a lock because they run
  // inside RunFrame, on this thread.
  worker.join();
  EXPECT_TRUE(ran.empty()) << "posted work waits for the frame";
  game->RunFrame(1.0 / 60);
  ASSERT_EQ(ran.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
  EXPECT_EQ(std::count(onMain.begin(), onMain.end(), false), 0);
}

TEST_F(MainThreadTest, LinesAndEventsFromWorkersAreWrittenInOrderOnTheMainThreadWithTheirThread) {
  constexpr int kWorkers = 4, kLines = 200;
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w)
    workers.emplace_back([w] {
      engine::SetThisThreadName("worker-" + std::to_string(w));
      for (int i = 0; i < kLines; ++i) {
        engine::Debug::Log(std::to_string(w) + ":" + std::to_string(i));
        if (engine::Trace::Enabled()) engine::Trace::Emit("tick", {{"n", i}});
      }
    });
  engine::Debug::Log("from main");  // the main thread writes at once, workers or not
  for (std::thread& t : workers) t.join();
  // The workers have finished by now, yet their 800 lines are still waiting for a frame.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].thread, "main");

  game->RunFrame(1.0 / 60);
  ASSERT_EQ(log.lines.size(), 1u + kWorkers * kLines);
  std::vector<int> next(kWorkers, 0);
  for (std::size_t i = 1; i < log.lines.size(); ++i) {
    const auto& line = log.lines[i];
    // Workers may interleave freely, so order is checked per worker: "2:17" belongs to worker 2
    // and must come when next[2] is 17.
    const int w = std::stoi(line.text.substr(0, line.text.find(':')));
    EXPECT_EQ(line.thread, "worker-" + std::to_string(w));
    EXPECT_EQ(line.text, std::to_string(w) + ":" + std::to_string(next[w]++)) << "each worker's lines keep their order";
  }
  const auto ticks = trace.Of("tick");
  ASSERT_EQ(ticks.size(), static_cast<std::size_t>(kWorkers * kLines));
  EXPECT_TRUE(ticks[0].contains("thread"));
}

TEST_F(MainThreadTest, AFrameWaitsForDueWorkOnOtherThreadsOnlyUpToItsLimit) {
  auto queue = game->mainThreadQueue();
  // The limit is longer than the 2 seconds allowed below, so a frame that wrongly waited it out
  // would fail the check.
  game->SetErrandWait(3);
  {
    engine::Errand later(queue, queue->publishedClock() + 100);  // not due: never waited for
    const auto start = std::chrono::steady_clock::now();
    game->RunFrame(1.0 / 60);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "waited for work not yet due";
    EXPECT_TRUE(log.lines.empty());
  }
  game->SetErrandWait(0.25);
  // Stays alive through the frame, so only the limit can end the wait. The earlier errand was
  // destroyed with its block and plays no part here.
  engine::Errand stuck(queue, queue->publishedClock());  // due, and never ends
  const auto start = std::chrono::steady_clock::now();
  game->RunFrame(1.0 / 60);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.lines[0].text, "work on other threads took longer than 0.25 s of real time; the frame goes on without it");
}

TEST_F(MainThreadTest, WorkPostedWhileTheEngineGoesIsDropped) {
  std::atomic<bool> stop = false;
  std::atomic<int> posted = 0;
  // Used after the engine is gone, so this handle has to keep the queue alive by itself.
  auto queue = game->mainThreadQueue();
  std::thread worker([&] {
    while (!stop) {
      queue->Post([] {});
      ++posted;
    }
  });
  while (posted < 50) std::this_thread::yield();
  // At least 50 posts have been made and the worker is still running, so the engine goes while
  // posting is under way. `stop` is set only afterwards, and before the join, which would
  // otherwise never return.
  game.reset();  // the queue closes; the worker goes on posting into nothing
  stop = true;
  worker.join();
  // A post after closing must be dropped, not stored: the lambda would fail the test if run, and
  // the empty TakePosted shows it was not kept.
  queue->Post([] { FAIL() << "ran after the engine went"; });
  EXPECT_TRUE(queue->TakePosted().empty());
}

}  // namespace
}  // namespace marble::testing
