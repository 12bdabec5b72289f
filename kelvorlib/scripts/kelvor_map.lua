-- The map: the countries with their regions, stability, battleground flags and neighbours; the
-- scoring regions with their VP tables; the DEFCON region restrictions; the space race tracks.
--
-- Country ids are the ECountry values shared with the front end. Neighbour lists are
-- symmetric and include the superpower boxes USSR (1) and USA (2). The Chinese Civil War box
-- (87) touches only the USSR; it exists in the CCW scenario only and belongs to no scoring
-- region (its ASIA flag only places its widget).

-- Superpower boxes: they hold no influence and are never targets, but count for adjacency.
Country {  1, "USSR",                region = "NONE", stability = -1, neighbours = { 7, 17, 21, 34, 48, 87 } }
Country {  2, "USA",                 region = "NONE", stability = -1, neighbours = { 45, 67, 74, 3 } }

-- Europe (Finland and Austria belong to both halves)
Country {  3, "Canada",              region = "WESTERN_EUROPE", stability = 4, neighbours = { 2, 4 } }
Country {  4, "UK",                  region = "WESTERN_EUROPE", stability = 5, neighbours = { 3, 5, 9, 10 } }
Country {  5, "Norway",              region = "WESTERN_EUROPE", stability = 4, neighbours = { 4, 6 } }
Country {  6, "Sweden",              region = "WESTERN_EUROPE", stability = 4, neighbours = { 5, 7, 8 } }
Country {  7, "Finland",             region = "EUROPE", stability = 4, neighbours = { 6, 1 } }
Country {  8, "Denmark",             region = "WESTERN_EUROPE", stability = 3, neighbours = { 6, 15 } }
Country {  9, "Benelux",             region = "WESTERN_EUROPE", stability = 3, neighbours = { 4, 15 } }
Country { 10, "France",              region = "WESTERN_EUROPE", battleground = true, stability = 3, neighbours = { 4, 15, 11, 12, 49 } }
Country { 11, "Spain_Portugal",      region = "WESTERN_EUROPE", stability = 2, neighbours = { 10, 12, 50 } }
Country { 12, "Italy",               region = "WESTERN_EUROPE", battleground = true, stability = 2, neighbours = { 10, 11, 14, 20, 13 } }
Country { 13, "Greece",              region = "WESTERN_EUROPE", stability = 2, neighbours = { 12, 20, 22, 23 } }
Country { 14, "Austria",             region = "EUROPE", stability = 4, neighbours = { 15, 16, 19, 12 } }
Country { 15, "West Germany",        region = "WESTERN_EUROPE", battleground = true, stability = 4, neighbours = { 10, 9, 8, 16, 14 } }
Country { 16, "East Germany",        region = "EASTERN_EUROPE", battleground = true, stability = 3, neighbours = { 15, 14, 18, 17 } }
Country { 17, "Poland",              region = "EASTERN_EUROPE", battleground = true, stability = 3, neighbours = { 16, 18, 1 } }
Country { 18, "Czechoslovakia",      region = "EASTERN_EUROPE", stability = 3, neighbours = { 16, 17, 19 } }
Country { 19, "Hungary",             region = "EASTERN_EUROPE", stability = 3, neighbours = { 14, 18, 21, 20 } }
Country { 20, "Yugoslavia",          region = "EASTERN_EUROPE", stability = 3, neighbours = { 12, 19, 13, 21 } }
Country { 21, "Romania",             region = "EASTERN_EUROPE", stability = 3, neighbours = { 19, 20, 23, 1 } }
Country { 22, "Bulgaria",            region = "EASTERN_EUROPE", stability = 3, neighbours = { 13, 23 } }
Country { 23, "Turkey",              region = "WESTERN_EUROPE", stability = 2, neighbours = { 13, 22, 21, 28 } }

-- Middle East
Country { 24, "Libya",               region = "MIDDLE_EAST", battleground = true, stability = 2, neighbours = { 51, 25 } }
Country { 25, "Egypt",               region = "MIDDLE_EAST", battleground = true, stability = 2, neighbours = { 24, 26, 66 } }
Country { 26, "Israel",              region = "MIDDLE_EAST", battleground = true, stability = 4, neighbours = { 27, 28, 31, 25 } }
Country { 27, "Lebanon",             region = "MIDDLE_EAST", stability = 1, neighbours = { 26, 28, 31 } }
Country { 28, "Syria",               region = "MIDDLE_EAST", stability = 2, neighbours = { 26, 27, 23 } }
Country { 29, "Iraq",                region = "MIDDLE_EAST", battleground = true, stability = 3, neighbours = { 31, 33, 32, 30 } }
Country { 30, "Iran",                region = "MIDDLE_EAST", battleground = true, stability = 2, neighbours = { 29, 34, 35 } }
Country { 31, "Jordan",              region = "MIDDLE_EAST", stability = 2, neighbours = { 29, 26, 27, 33 } }
Country { 32, "Gulf States",         region = "MIDDLE_EAST", stability = 3, neighbours = { 29, 33 } }
Country { 33, "Saudi Arabia",        region = "MIDDLE_EAST", battleground = true, stability = 3, neighbours = { 29, 31, 32 } }

-- Asia (SOUTHEAST_ASIA rows are part of Asia)
Country { 34, "Afghanistan",         region = "ASIA", stability = 2, neighbours = { 1, 30, 35 } }
Country { 35, "Pakistan",            region = "ASIA", battleground = true, stability = 2, neighbours = { 34, 30, 36 } }
Country { 36, "India",               region = "ASIA", battleground = true, stability = 3, neighbours = { 35, 37 } }
Country { 37, "Burma",               region = "SOUTHEAST_ASIA", stability = 2, neighbours = { 36, 38 } }
Country { 38, "Laos_Cambodia",       region = "SOUTHEAST_ASIA", stability = 1, neighbours = { 37, 39, 40 } }
Country { 39, "Thailand",            region = "SOUTHEAST_ASIA", battleground = true, stability = 2, neighbours = { 38, 40, 41 } }
Country { 40, "Vietnam",             region = "SOUTHEAST_ASIA", stability = 1, neighbours = { 38, 39 } }
Country { 41, "Malaysia",            region = "SOUTHEAST_ASIA", stability = 2, neighbours = { 39, 43, 42 } }
Country { 42, "Australia",           region = "ASIA", stability = 4, neighbours = { 41 } }
Country { 43, "Indonesia",           region = "SOUTHEAST_ASIA", stability = 1, neighbours = { 41, 44 } }
Country { 44, "Philippines",         region = "SOUTHEAST_ASIA", stability = 2, neighbours = { 43, 45 } }
Country { 45, "Japan",               region = "ASIA", battleground = true, stability = 4, neighbours = { 44, 46, 47, 2 } }
Country { 46, "Taiwan",              region = "ASIA", stability = 3, neighbours = { 45, 47 } }
Country { 47, "South Korea",         region = "ASIA", battleground = true, stability = 3, neighbours = { 45, 46, 48 } }
Country { 48, "North Korea",         region = "ASIA", battleground = true, stability = 3, neighbours = { 47, 1 } }

-- Africa
Country { 49, "Algeria",             region = "AFRICA", battleground = true, stability = 2, neighbours = { 50, 54, 51, 10 } }
Country { 50, "Morocco",             region = "AFRICA", stability = 3, neighbours = { 49, 52, 11 } }
Country { 51, "Tunisia",             region = "AFRICA", stability = 2, neighbours = { 49, 24 } }
Country { 52, "West African States", region = "AFRICA", stability = 2, neighbours = { 50, 53 } }
Country { 53, "Ivory Coast",         region = "AFRICA", stability = 2, neighbours = { 52, 55 } }
Country { 54, "Saharan States",      region = "AFRICA", stability = 1, neighbours = { 49, 55 } }
Country { 55, "Nigeria",             region = "AFRICA", battleground = true, stability = 1, neighbours = { 53, 54, 56 } }
Country { 56, "Cameroon",            region = "AFRICA", stability = 1, neighbours = { 55, 57 } }
Country { 57, "Zaire",               region = "AFRICA", battleground = true, stability = 1, neighbours = { 56, 58, 61 } }
Country { 58, "Angola",              region = "AFRICA", battleground = true, stability = 1, neighbours = { 57, 60, 59 } }
Country { 59, "South Africa",        region = "AFRICA", battleground = true, stability = 3, neighbours = { 58, 60 } }
Country { 60, "Botswana",            region = "AFRICA", stability = 2, neighbours = { 58, 59, 61 } }
Country { 61, "Zimbabwe",            region = "AFRICA", stability = 1, neighbours = { 57, 60, 62 } }
Country { 62, "SE African States",   region = "AFRICA", stability = 1, neighbours = { 61, 63 } }
Country { 63, "Kenya",               region = "AFRICA", stability = 2, neighbours = { 62, 64 } }
Country { 64, "Somalia",             region = "AFRICA", stability = 2, neighbours = { 63, 65 } }
Country { 65, "Ethiopia",            region = "AFRICA", stability = 1, neighbours = { 64, 66 } }
Country { 66, "Sudan",               region = "AFRICA", stability = 1, neighbours = { 65, 25 } }

-- Central America
Country { 67, "Mexico",              region = "CENTRAL_AMERICA", battleground = true, stability = 2, neighbours = { 68, 2 } }
Country { 68, "Guatemala",           region = "CENTRAL_AMERICA", stability = 1, neighbours = { 67, 69, 70 } }
Country { 69, "El Salvador",         region = "CENTRAL_AMERICA", stability = 1, neighbours = { 68, 70 } }
Country { 70, "Honduras",            region = "CENTRAL_AMERICA", stability = 2, neighbours = { 68, 69, 71, 73 } }
Country { 71, "Costa Rica",          region = "CENTRAL_AMERICA", stability = 3, neighbours = { 70, 73, 72 } }
Country { 72, "Panama",              region = "CENTRAL_AMERICA", battleground = true, stability = 2, neighbours = { 71, 77 } }
Country { 73, "Nicaragua",           region = "CENTRAL_AMERICA", stability = 1, neighbours = { 71, 74, 70 } }
Country { 74, "Cuba",                region = "CENTRAL_AMERICA", battleground = true, stability = 3, neighbours = { 73, 75, 2 } }
Country { 75, "Haiti",               region = "CENTRAL_AMERICA", stability = 1, neighbours = { 74, 76 } }
Country { 76, "Dominican Republic",  region = "CENTRAL_AMERICA", stability = 1, neighbours = { 75 } }

-- South America
Country { 77, "Colombia",            region = "SOUTH_AMERICA", stability = 1, neighbours = { 72, 78, 86 } }
Country { 78, "Ecuador",             region = "SOUTH_AMERICA", stability = 2, neighbours = { 77, 79 } }
Country { 79, "Peru",                region = "SOUTH_AMERICA", stability = 2, neighbours = { 78, 84, 80 } }
Country { 80, "Chile",               region = "SOUTH_AMERICA", battleground = true, stability = 3, neighbours = { 79, 81 } }
Country { 81, "Argentina",           region = "SOUTH_AMERICA", battleground = true, stability = 2, neighbours = { 80, 82, 83 } }
Country { 82, "Uruguay",             region = "SOUTH_AMERICA", stability = 2, neighbours = { 81, 83, 85 } }
Country { 83, "Paraguay",            region = "SOUTH_AMERICA", stability = 2, neighbours = { 81, 82, 84 } }
Country { 84, "Bolivia",             region = "SOUTH_AMERICA", stability = 2, neighbours = { 79, 83 } }
Country { 85, "Brazil",              region = "SOUTH_AMERICA", battleground = true, stability = 2, neighbours = { 82, 86 } }
Country { 86, "Venezuela",           region = "SOUTH_AMERICA", battleground = true, stability = 2, neighbours = { 77, 85 } }

-- Scenario CCW only
Country { 87, "Chinese Civil War",   region = "ASIA", stability = 3, neighbours = { 1 } }

-- Scoring regions, numbered as in the score records. A side's VP in a levelled region: the VP
-- of its level, +1 per controlled battleground, +1 per controlled country adjacent to the
-- enemy superpower. Southeast Asia counts controlled countries instead, Thailand double.
Region { 1, "EUROPE", "Europe", scoring_card = 2, presence = 3, domination = 7, control_wins = true,
    final_scoring = true,
    countries = { 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23 },
    battlegrounds = { 10, 12, 15, 16, 17 } }
Region { 2, "ASIA", "Asia", scoring_card = 1, presence = 3, domination = 7, control = 9,
    final_scoring = true,
    countries = { 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48 },
    battlegrounds = { 35, 36, 39, 45, 47, 48 } }
Region { 3, "MIDDLE_EAST", "Middle East", scoring_card = 3, presence = 3, domination = 5, control = 7,
    final_scoring = true,
    countries = { 24, 25, 26, 27, 28, 29, 30, 31, 32, 33 },
    battlegrounds = { 24, 25, 26, 29, 30, 33 } }
Region { 4, "AFRICA", "Africa", scoring_card = 79, presence = 1, domination = 4, control = 6,
    final_scoring = true,
    countries = { 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66 },
    battlegrounds = { 49, 55, 57, 58, 59 } }
Region { 5, "CENTRAL_AMERICA", "Central America", scoring_card = 37, presence = 1, domination = 3, control = 5,
    final_scoring = true,
    countries = { 67, 68, 69, 70, 71, 72, 73, 74, 75, 76 },
    battlegrounds = { 67, 72, 74 } }
Region { 6, "SOUTH_AMERICA", "South America", scoring_card = 81, presence = 2, domination = 5, control = 6,
    final_scoring = true,
    countries = { 77, 78, 79, 80, 81, 82, 83, 84, 85, 86 },
    battlegrounds = { 80, 81, 85, 86 } }
Region { 7, "SOUTHEAST_ASIA", "Southeast Asia", scoring_card = 38, kind = "PER_COUNTRY", per_country = 1,
    per_battleground = 2, final_scoring = false,
    countries = { 37, 38, 39, 40, 41, 43, 44 },
    battlegrounds = { 39 } }

-- Coups and realignment rolls are forbidden in these regions (Asia includes Southeast Asia).
DefconRestriction { 5, closed = {} }
DefconRestriction { 4, closed = { "EUROPE" } }
DefconRestriction { 3, closed = { "EUROPE", "ASIA" } }
DefconRestriction { 2, closed = { "EUROPE", "ASIA", "MIDDLE_EAST" } }

-- Each box: operations needed to attempt it, the highest die that succeeds, VP to the first and
-- to the second side to reach it, and the ability its holder gains.
SpaceRaceTrack { "STANDARD", attempts = 1, boxes = {
    { 1, "first satellite",     ops = 2, roll = 3, first_vp = 2, second_vp = 1, ability = "NONE" },
    { 2, "animal in orbit",     ops = 2, roll = 4, first_vp = 0, second_vp = 0, ability = "SECOND_ATTEMPT" },
    { 3, "first crewed flight", ops = 2, roll = 3, first_vp = 2, second_vp = 0, ability = "NONE" },
    { 4, "crewed orbit",        ops = 2, roll = 4, first_vp = 0, second_vp = 0, ability = "OPPONENT_HEADLINES_FIRST" },
    { 5, "lunar orbit",         ops = 3, roll = 3, first_vp = 3, second_vp = 1, ability = "NONE" },
    { 6, "lunar landing",       ops = 3, roll = 4, first_vp = 0, second_vp = 0, ability = "DISCARD_AT_TURN_END" },
    { 7, "reusable shuttle",    ops = 3, roll = 3, first_vp = 4, second_vp = 2, ability = "NONE" },
    { 8, "orbital station",     ops = 4, roll = 2, first_vp = 2, second_vp = 0, ability = "EXTRA_ACTION_ROUND" },
} }

-- E_ADD_CARDS_ALTERNATE_SPACE_RACE: the same operations, rolls and VP; boxes 2 and 4 carry
-- abilities of their own, and no side ever gets a second attempt.
SpaceRaceTrack { "ALTERNATE", attempts = 1, boxes = {
    { 1, "first satellite",     ops = 2, roll = 3, first_vp = 2, second_vp = 1, ability = "NONE" },
    { 2, "animal in orbit",     ops = 2, roll = 4, first_vp = 0, second_vp = 0, ability = "INFLUENCE_REDUCTION" },
    { 3, "first crewed flight", ops = 2, roll = 3, first_vp = 2, second_vp = 0, ability = "NONE" },
    { 4, "crewed orbit",        ops = 2, roll = 4, first_vp = 0, second_vp = 0, ability = "COUP_REROLL" },
    { 5, "lunar orbit",         ops = 3, roll = 3, first_vp = 3, second_vp = 1, ability = "NONE" },
    { 6, "lunar landing",       ops = 3, roll = 4, first_vp = 0, second_vp = 0, ability = "DISCARD_AT_TURN_END" },
    { 7, "reusable shuttle",    ops = 3, roll = 3, first_vp = 4, second_vp = 2, ability = "NONE" },
    { 8, "orbital station",     ops = 4, roll = 2, first_vp = 2, second_vp = 0, ability = "EXTRA_ACTION_ROUND" },
} }
