// The rules for a level's best score: when a win's score replaces the stored record.
#pragma once

#include "runtime/Component.h"
#include "runtime/SingleInstance.h"
#include "storage/EDataPath.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brixelo {

class ScoreManager : public rt::Component {
public:
    struct ScoreData {
        int32_t score = 0;
        int32_t stars = 0;
        std::string level;
        std::string category;
        int32_t dataPath = 0;

        bool operator==(const ScoreData&) const = default;
        std::string ToJson() const;
        // None when the text is not a JSON object of score fields.
        static std::optional<ScoreData> FromJson(std::string_view text);
    };

    enum class StoreResult : int32_t { New = 0, Record = 1, Lower = 2 };

    static inline rt::SingleInstance<ScoreManager> instance{rt::InstanceRule::PerScene};

    static StoreResult StoreScore(int score, int stars, const std::string& level,
                                  const std::string& collection, const std::string& category,
                                  EDataPath dataPath);
    static std::optional<ScoreData> ObtainScore(const std::string& level, const std::string& category,
                                                const std::string& collection, EDataPath dataPath);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

} // namespace brixelo
