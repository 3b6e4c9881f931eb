// Whether the presenter smooths a picture it draws larger than its pixels or draws it with hard
// steps: smoothed unless recent smoothed draws cost more than a frame may take, and, after such
// a busy spell, smoothed again once a later trial draw shows the machine can afford it. Window-
// free: the caller measures the draws and passes the times of its own clock.
#pragma once

class SmoothingChoice {
public:
    // The first trial after the picture turned rough comes this long after; each trial that
    // fails, and each return that does not last, doubles the wait, up to the longest.
    static constexpr double kFirstTrialMs = 500;
    static constexpr double kLongestTrialMs = 4000;
    // A return needs a trial well under the budget, so that a cost near it does not flip the
    // choice at every frame.
    static constexpr double kReturnShare = 0.75;
    // The first draws at a new size pay for setting up and are not judged; the choice turns
    // rough only on the average of at least this many draws after them.
    static constexpr int kSettleDraws = 2;
    static constexpr int kJudgedDraws = 6;

    // A picture at a new size or place: what it costs is judged afresh, smoothed at first.
    void Restart();
    // Whether the picture drawn at nowMs is smoothed. A still picture (a repaint, a picture moved,
    // a frame shown while the graph does not run) keeps no frame rate and is always smoothed.
    bool Smooth(double nowMs, bool still) const;
    // A smoothed draw ended at nowMs and took costMs; budgetMs is the time a frame may take.
    void Measured(double nowMs, double costMs, double budgetMs, bool still);
    // Whether moving pictures are drawn with hard steps for now.
    bool Rough() const { return m_rough; }

private:
    bool m_rough = false;
    int m_draws = 0;              // smoothed moving draws since the start or the return
    double m_averageMs = 0;       // their cost, the latest weighing a quarter
    double m_nextTrialMs = 0;     // while rough: when the next moving picture is smoothed
    double m_waitMs = kFirstTrialMs;
    double m_returnedMs = -1;     // when smoothing last came back (-1: never)
};
