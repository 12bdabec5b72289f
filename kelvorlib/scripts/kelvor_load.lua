-- Game set-ups: the turn structure, the card-set options of GameParameters.additionalCardFlags
-- and the four scenarios. Runs last, so the set-up placements can be drawn from the map.

Turns { first = 1, last = 3, period = "EARLY", hand = 8, rounds = 6 }
Turns { first = 4, last = 7, period = "MID", hand = 9, rounds = 7 }
Turns { first = 8, last = 10, period = "LATE", hand = 9, rounds = 7 }

-- Flag, name, the set-up log's line; the cards of a set carry its name in their own rows.
CardSet { 1, "E_ADD_CARDS_OPTIONAL", "Optional Cards Added", set = "OPTIONAL" }
CardSet { 2, "E_ADD_CARDS_PROMO_PACK_ONE", "Promo Pack 1 Added", set = "PROMO_PACK_ONE" }
CardSet { 4, "E_ADD_CARDS_PROMO_PACK_TWO", "Promo Pack 2 Added", set = "PROMO_PACK_TWO" }
CardSet { 8, "E_ADD_CARDS_ALTERNATE_SPACE_RACE", "Alternative Space Race Track", alternate_space_race = true }

local WESTERN_EUROPE = CountriesWhere(function(country)
    return country.region == "WESTERN_EUROPE" or country.region == "EUROPE"
end)
local EASTERN_EUROPE = CountriesWhere(function(country)
    return country.region == "EASTERN_EUROPE" or country.region == "EUROPE"
end)

-- Country, USSR influence, US influence.
local STANDARD_INFLUENCE = {
    { 7, 1, 0 },  -- Finland
    { 16, 3, 0 }, -- East Germany
    { 28, 1, 0 }, -- Syria
    { 29, 1, 0 }, -- Iraq
    { 48, 3, 0 }, -- North Korea
    { 3, 0, 2 },  -- Canada
    { 4, 0, 5 },  -- UK
    { 26, 0, 1 }, -- Israel
    { 30, 0, 1 }, -- Iran
    { 42, 0, 4 }, -- Australia
    { 44, 0, 1 }, -- Philippines
    { 45, 0, 1 }, -- Japan
    { 47, 0, 1 }, -- South Korea
    { 59, 0, 1 }, -- South Africa
    { 72, 0, 1 }, -- Panama
}

-- The USSR places 6 in Eastern Europe, then the US 7 in Western Europe; extra influence follows
-- each side's own placement (the engine's rule, not data).
local STANDARD_PLACEMENTS = {
    { "USSR", 6, countries = EASTERN_EUROPE },
    { "US", 7, countries = WESTERN_EUROPE },
}

Scenario { 0, "STANDARD", start_turn = 1, vp = 0, defcon = 5, space_race = { 0, 0 },
    china_card = { holder = "USSR", face_up = true },
    influence = STANDARD_INFLUENCE, placements = STANDARD_PLACEMENTS }

-- The Chinese Civil War: The China Card starts out of play until the USSR controls box 87.
Scenario { 1, "CCW", start_turn = 1, vp = 0, defcon = 5, space_race = { 0, 0 },
    china_card = { holder = "NONE", face_up = false }, chinese_civil_war = true,
    influence = STANDARD_INFLUENCE, placements = STANDARD_PLACEMENTS }

-- The Late War: turn 8 from a fixed position, the set-up replacing steps A to C of turn 8.
Scenario { 2, "LATEWAR", start_turn = 8, starts_at_headline = true, vp = -6, defcon = 4, space_race = { 4, 6 },
    china_card = { holder = "US", face_up = true }, period_sets_added = true, promo_packs_in_deck = true,
    influence = {
        { 3, 0, 4 }, -- Canada
        { 4, 0, 5 }, -- UK
        { 5, 0, 4 }, -- Norway
        { 6, 0, 1 }, -- Sweden
        { 7, 2, 0 }, -- Finland
        { 8, 0, 3 }, -- Denmark
        { 9, 0, 3 }, -- Benelux
        { 10, 1, 4 }, -- France
        { 11, 1, 3 }, -- Spain_Portugal
        { 12, 2, 3 }, -- Italy
        { 13, 0, 2 }, -- Greece
        { 15, 0, 5 }, -- West Germany
        { 16, 4, 0 }, -- East Germany
        { 17, 4, 0 }, -- Poland
        { 18, 3, 0 }, -- Czechoslovakia
        { 19, 3, 0 }, -- Hungary
        { 20, 1, 1 }, -- Yugoslavia
        { 21, 3, 0 }, -- Romania
        { 22, 3, 0 }, -- Bulgaria
        { 23, 0, 2 }, -- Turkey
        { 24, 2, 0 }, -- Libya
        { 25, 1, 1 }, -- Egypt
        { 26, 0, 4 }, -- Israel
        { 28, 2, 0 }, -- Syria
        { 29, 3, 0 }, -- Iraq
        { 30, 0, 2 }, -- Iran
        { 31, 0, 1 }, -- Jordan
        { 32, 0, 1 }, -- Gulf States
        { 33, 0, 3 }, -- Saudi Arabia
        { 34, 1, 0 }, -- Afghanistan
        { 35, 1, 2 }, -- Pakistan
        { 36, 3, 0 }, -- India
        { 38, 2, 0 }, -- Laos_Cambodia
        { 39, 0, 1 }, -- Thailand
        { 40, 3, 0 }, -- Vietnam
        { 41, 0, 1 }, -- Malaysia
        { 42, 0, 4 }, -- Australia
        { 43, 0, 1 }, -- Indonesia
        { 44, 0, 2 }, -- Philippines
        { 45, 0, 4 }, -- Japan
        { 46, 0, 3 }, -- Taiwan
        { 47, 0, 3 }, -- South Korea
        { 48, 3, 0 }, -- North Korea
        { 49, 2, 0 }, -- Algeria
        { 50, 0, 1 }, -- Morocco
        { 51, 0, 1 }, -- Tunisia
        { 52, 1, 0 }, -- West African States
        { 53, 0, 1 }, -- Ivory Coast
        { 55, 0, 1 }, -- Nigeria
        { 57, 0, 1 }, -- Zaire
        { 58, 2, 1 }, -- Angola
        { 59, 0, 3 }, -- South Africa
        { 61, 0, 1 }, -- Zimbabwe
        { 62, 1, 0 }, -- SE African States
        { 63, 0, 1 }, -- Kenya
        { 64, 2, 0 }, -- Somalia
        { 65, 1, 0 }, -- Ethiopia
        { 67, 0, 1 }, -- Mexico
        { 68, 0, 1 }, -- Guatemala
        { 69, 0, 1 }, -- El Salvador
        { 70, 0, 2 }, -- Honduras
        { 71, 0, 1 }, -- Costa Rica
        { 72, 0, 2 }, -- Panama
        { 73, 0, 1 }, -- Nicaragua
        { 74, 3, 0 }, -- Cuba
        { 75, 0, 1 }, -- Haiti
        { 76, 0, 1 }, -- Dominican Republic
        { 79, 2, 0 }, -- Peru
        { 80, 0, 3 }, -- Chile
        { 81, 1, 1 }, -- Argentina
        { 82, 0, 2 }, -- Uruguay
        { 83, 0, 2 }, -- Paraguay
        { 84, 0, 1 }, -- Bolivia
        { 85, 0, 2 }, -- Brazil
        { 86, 0, 1 }, -- Venezuela
    },
    placements = {},
    removed = { 8, 9, 10, 11, 12, 14, 15, 16, 18, 19, 22, 23, 25, 26, 28, 33, 35,
                38, 40, 41, 42, 43, 46, 48, 50, 51, 52, 54, 58, 59, 60, 62, 66, 71, 72, 76, 77, 78 },
    removed_optional = { 108 },
    in_play = { { 21, "US" }, { 27, "US" }, { 17, "USSR" }, { 55, "USSR" } },
    in_play_optional = { { 106, "US" } },
    deck = { 1, 2, 3, 4, 5, 7, 13, 20, 24, 29, 30, 31, 32, 34, 103,
             36, 37, 39, 44, 45, 47, 49, 53, 56, 57, 61, 63, 64, 65, 67, 68, 69, 70, 73, 74, 75, 79, 80, 81,
             82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102 },
    deck_optional = { 104, 105, 107, 109, 110 } }

-- The standard game after a crisis phase whose results change this set-up (kelvor_ostrel.lua).
Scenario { 3, "OSTREL", start_turn = 1, vp = 0, defcon = 5, space_race = { 0, 0 },
    china_card = { holder = "USSR", face_up = true }, crisis_phase = true,
    influence = STANDARD_INFLUENCE, placements = STANDARD_PLACEMENTS }
