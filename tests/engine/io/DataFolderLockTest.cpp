// One process per data folder: the second one is told the folder is busy, and a dead holder frees it.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "EngineTest.h"
#include "engine/io/DataFolderLock.h"
#include "engine/io/FileSystem.h"

using engine::DataFolderLock;
using State = DataFolderLock::State;

TEST(DataFolderLockTest, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    testsupport::TempDir dir;
    DataFolderLock first = DataFolderLock::Acquire(dir.Path());
    ASSERT_EQ(first.GetState(), State::Held) << first.Message();
    // Another open of the lock file stands for another process: flock locks belong to open files.
    DataFolderLock second = DataFolderLock::Acquire(dir.Path());
    EXPECT_EQ(second.GetState(), State::Busy);
    EXPECT_EQ(second.Message(), "another instance is using data folder " + dir.Path());

    DataFolderLock moved = std::move(first); // the lock travels with the object
    EXPECT_EQ(DataFolderLock::Acquire(dir.Path()).GetState(), State::Busy);
    moved.Release();
    EXPECT_EQ(DataFolderLock::Acquire(dir.Path()).GetState(), State::Held);
    EXPECT_TRUE(engine::FileSystem::FileExists(dir.File(DataFolderLock::kFileName)));
}

TEST(DataFolderLockTest, HolderKilledWithSigkillFreesTheFolder) {
    testsupport::TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataFolderLock lock = DataFolderLock::Acquire(dir.Path());
        const char state = lock.GetState() == State::Held ? 'h' : 'x';
        if (write(ready[1], &state, 1) != 1) {
            _exit(1);
        }
        for (;;) {
            pause(); // holds the lock until killed
        }
    }
    close(ready[1]);
    char state = 0;
    ASSERT_EQ(read(ready[0], &state, 1), 1);
    close(ready[0]);
    EXPECT_EQ(state, 'h');
    EXPECT_EQ(DataFolderLock::Acquire(dir.Path()).GetState(), State::Busy);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    // The lock file is still there; the lock on it is not.
    DataFolderLock after = DataFolderLock::Acquire(dir.Path());
    EXPECT_EQ(after.GetState(), State::Held) << after.Message();
}

TEST(DataFolderLockTest, FolderWithoutALockFileHoldsNothingAndSaysWhy) {
    testsupport::TempDir dir;
    const std::string missing = dir.File("not/there");
    DataFolderLock lock = DataFolderLock::Acquire(missing);
    EXPECT_EQ(lock.GetState(), State::Unavailable);
    EXPECT_EQ(lock.Message(), missing + "/instance.lock: No such file or directory");
}
