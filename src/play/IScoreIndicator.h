// The result panel that counts a win's score up after the level (the score tally of the display).
#pragma once

namespace brixelo {

class IScoreIndicator {
public:
    virtual ~IScoreIndicator() = default;
    virtual void DisplayScore(int timeScore, int moveScore, int diamondScore, int totalStars, int maxScore,
                              int midScore) = 0;
};

} // namespace brixelo
