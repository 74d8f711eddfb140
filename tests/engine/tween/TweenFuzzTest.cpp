// Random tweens, sequences and objects, with callbacks that kill, complete, seek, restart and create tweens
// and destroy or disable objects in the middle of the update. Run under the sanitizers it shows that no
// record is used after it was recycled and that the counts stay consistent.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <vector>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

constexpr int kFrames = 600;
constexpr int kMaxDepth = 2; // callbacks that act may start tweens whose callbacks act, this deep

// Act stores new handles in m_tweens and m_sequences, and nothing takes them out again, so later
// acts also pick handles whose tween has long ended. Choices come from Pick on one fixed seed;
// adding or removing a single draw shifts the choices after it.
class TweenFuzzTest : public EngineTest {
protected:
    // Pick(0) returns 0 rather than dividing by zero, but 0 is no valid index into an empty
    // vector, so callers test for empty before they index with the result.
    int Pick(int n) { return n <= 0 ? 0 : static_cast<int>(m_rng() % static_cast<unsigned>(n)); }
    float Duration() { return 0.05f * static_cast<float>(Pick(6)); } // 0 .. 0.25 s

    Tween NewTween(int depth) {
        Tween t;
        int kind = Pick(4);
        // Objects can run out because Act removes them. The float tween needs none and serves as
        // the fallback; without it the index below would read from an empty vector.
        if (kind == 0 || m_objects.empty()) {
            // The pointer stays good as long as the fixture lives, since the array never
            // reallocates. Several tweens may get the same slot and write over one another.
            float* v = &m_values[static_cast<size_t>(Pick(static_cast<int>(m_values.size())))];
            t = Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, static_cast<float>(Pick(10)),
                           Duration());
        } else {
            GameObject* go = m_objects[static_cast<size_t>(Pick(static_cast<int>(m_objects.size())))];
            Transform& tr = go->GetTransform();
            if (kind == 1) {
                t = Tweens::LocalMove(tr, Vec3{1, 2, 0}, Duration());
            } else if (kind == 2) {
                t = Tweens::Scale(tr, 2.0f, Duration()).SetLink(go, static_cast<LinkBehaviour>(Pick(4)));
            } else {
                t = Tweens::MovePath(tr, {{1, 1, 0}, {2, 0, 0}}, Duration(), PathSpace::Local, 3);
            }
        }
        t.SetEase(static_cast<Ease>(Pick(static_cast<int>(Ease::Count))));
        if (Pick(3) == 0) {
            // Gives -1, 0, 1 or 2 loops, so endless tweens and a count of zero turn up as well as
            // ordinary ones.
            t.SetLoops(Pick(4) - 1, static_cast<LoopType>(Pick(3)));
        }
        if (Pick(3) == 0) {
            t.SetDelay(Duration());
        }
        Hook(t, depth);
        return t;
    }

    Sequence NewSequence(int depth) {
        Sequence s = Tweens::NewSequence();
        int members = Pick(5);
        for (int i = 0; i < members; ++i) {
            switch (Pick(6)) {
            case 0:
                s.Append(NewTween(depth + 1));
                break;
            case 1:
                s.Join(NewTween(depth + 1));
                break;
            case 2:
                s.Insert(Duration(), NewTween(depth + 1));
                break;
            case 3:
                s.AppendInterval(Duration());
                break;
            case 4:
                s.AppendCallback(Action(depth + 1));
                break;
            default:
                // Only depth 0 nests a sequence. The inner call has depth 1 and takes the other
                // branch, which ends the recursion after one level.
                if (depth == 0) {
                    s.Append(NewSequence(depth + 1));
                } else {
                    s.JoinCallback(Action(depth + 1));
                }
                break;
            }
        }
        if (Pick(3) == 0) {
            s.SetLoops(Pick(4) - 1, static_cast<LoopType>(Pick(3)));
        }
        if (Pick(4) == 0) {
            s.SetEase(Ease::InOutBack);
        }
        Hook(s, depth);
        return s;
    }

    template <class H> void Hook(H& h, int depth) {
        if (Pick(2) == 0) {
            h.OnUpdate(Action(depth + 1));
        }
        if (Pick(2) == 0) {
            h.OnComplete(Action(depth + 1));
        }
        if (Pick(3) == 0) {
            h.OnStepComplete(Action(depth + 1));
        }
        if (Pick(3) == 0) {
            h.OnKill(Action(depth + 1));
        }
    }

    // Mostly nothing (OnUpdate fires every frame); sometimes one random act.
    std::function<void()> Action(int depth) {
        // Depth and m_quiet are tested when the callback fires. Act(0) makes a tween whose hooks
        // have depth 1 and may act; their tweens have hooks of depth 2, which may act too; hooks
        // of depth 3 do nothing, so chains of callbacks end.
        return [this, depth] {
            if (!m_quiet && depth <= kMaxDepth && Pick(8) == 0) {
                Act(depth);
            }
        };
    }

    void Act(int depth) {
        ++m_acts;
        auto anyTween = [this]() -> Tween {
            if (!m_sequences.empty() && Pick(2) == 0) {
                return m_sequences[static_cast<size_t>(Pick(static_cast<int>(m_sequences.size())))];
            }
            // With nothing stored this hands out an empty handle, on which the calls below do
            // nothing.
            return m_tweens.empty() ? Tween()
                                    : m_tweens[static_cast<size_t>(Pick(static_cast<int>(m_tweens.size())))];
        };
        switch (Pick(12)) {
        case 0:
            m_tweens.push_back(NewTween(depth));
            break;
        case 1:
            m_sequences.push_back(NewSequence(depth));
            break;
        case 2:
            anyTween().Kill();
            break;
        case 3:
            anyTween().Complete();
            break;
        case 4:
            anyTween().Goto(Duration());
            break;
        case 5:
            anyTween().Restart();
            break;
        case 6:
            anyTween().Rewind();
            break;
        case 7:
            anyTween().TogglePause();
            break;
        case 8:
            if (!m_objects.empty()) {
                size_t i = static_cast<size_t>(Pick(static_cast<int>(m_objects.size())));
                if (Pick(2) == 0) {
                    Object::DestroyImmediate(m_objects[i]);
                } else {
                    Object::Destroy(m_objects[i]);
                }
                // The pointer leaves the list whether the object goes now or at the end of the
                // frame, so no later act can pick a destroyed object. Tweens on it are left
                // running into its destruction.
                m_objects.erase(m_objects.begin() + static_cast<long>(i));
            }
            break;
        case 9:
            if (!m_objects.empty()) {
                GameObject* go = m_objects[static_cast<size_t>(Pick(static_cast<int>(m_objects.size())))];
                go->SetActive(!go->ActiveSelf());
            }
            break;
        case 10:
            m_objects.push_back(GameObject::Create("f"));
            break;
        default:
            // One act in 12 lands here and one in 20 of those kills everything, about one in 240,
            // so tweens have time to pile up in between.
            if (Pick(20) == 0) {
                Tweens::KillAll();
            }
            break;
        }
    }

    std::mt19937 m_rng{20240611u};
    std::array<float, 8> m_values{};
    std::vector<GameObject*> m_objects;
    std::vector<Tween> m_tweens;
    std::vector<Sequence> m_sequences;
    int m_acts = 0;
    bool m_quiet = false; // at the end: OnKill callbacks must not start new tweens
};

} // namespace

TEST_F(TweenFuzzTest, RandomChangesDuringUpdatesStaySafeAndCounted) {
    for (int i = 0; i < 12; ++i) {
        m_objects.push_back(GameObject::Create("o"));
    }
    for (int frame = 0; frame < kFrames; ++frame) {
        for (int k = Pick(4); k > 0; --k) {
            // These acts run between frames; the ones inside the update come from callbacks fired
            // by Step.
            Act(0);
        }
        Step();
        int alive = 0;
        for (const Tween& t : m_tweens) {
            alive += t.IsActive() && !t.IsNested();
        }
        for (const Sequence& s : m_sequences) {
            alive += s.IsActive();
        }
        // An upper bound and not an equality: members built inside NewSequence are never stored in
        // the two vectors.
        ASSERT_LE(alive, Tweens::ActiveTweenCount() + Tweens::ActiveSequenceCount());
        ASSERT_GE(Tweens::ActiveTweenCount(), 0);
        ASSERT_GE(Tweens::ActiveSequenceCount(), 0);
    }
    // Pick(4) averages 1.5, so 600 frames bring about 900 direct acts. The floor of 500 shows that
    // the run really did something.
    EXPECT_GT(m_acts, 500);
    // Has to come before KillAll, because a tween started by an OnKill callback could still be
    // alive when the counts are compared with 0.
    m_quiet = true;
    Tweens::KillAll();
    EXPECT_EQ(Tweens::ActiveTweenCount(), 0);
    EXPECT_EQ(Tweens::ActiveSequenceCount(), 0);
}
