-- The OSTREL scenario's cards: the statecraft cards the sides bid with, the six crisis cards
-- with the set-up change of each final result, and the two cards a crisis can bring into the
-- game. None of them is in a draw pile unless a crisis result puts it there.

local function statecraft(number, enum, title, side)
    Card { number, enum, title, kind = "STATECRAFT", side = side, ops = 0, period = "NONE", set = "SCENARIO",
        removed = false, in_deck = false }
end

statecraft(129, "Andropov", "Andropov", "USSR")
statecraft(130, "Khrushchev", "Khrushchev", "USSR")
statecraft(131, "Molotov", "Molotov", "USSR")
statecraft(132, "Beria", "Beria", "USSR")
statecraft(133, "DummyCard_USSR", "Dummy Card - USSR", "USSR")
statecraft(134, "Kennan", "Kennan", "US")
statecraft(135, "Acheson", "Acheson", "US")
statecraft(136, "Marshall", "Marshall", "US")
statecraft(137, "Dulles", "Dulles", "US")
statecraft(138, "DummyCard_USA", "Dummy Card - USA", "US")

-- Sealed-bid modifiers: the USSR pulls the result down, the US up; a card's two named crises
-- get the bonus. A dummy bids 0 and returns to its hand after each crisis.
Statecraft { 129, side = "USSR", modifier = -1, bonus = -2, bonus_crises = { 143, 144 } }
Statecraft { 130, side = "USSR", modifier = -1, bonus = -2, bonus_crises = { 141, 146 } }
Statecraft { 131, side = "USSR", modifier = -1, bonus = -2, bonus_crises = { 142, 145 } }
Statecraft { 132, side = "USSR", modifier = -1, bonus = -2, bonus_crises = { 142, 143 } }
Statecraft { 133, side = "USSR", dummy = true, modifier = 0, bonus = 0, bonus_crises = {} }
Statecraft { 134, side = "US", modifier = 1, bonus = 2, bonus_crises = { 142, 145 } }
Statecraft { 135, side = "US", modifier = 1, bonus = 2, bonus_crises = { 143, 146 } }
Statecraft { 136, side = "US", modifier = 1, bonus = 2, bonus_crises = { 141, 146 } }
Statecraft { 137, side = "US", modifier = 1, bonus = 2, bonus_crises = { 144, 145 } }
Statecraft { 138, side = "US", dummy = true, modifier = 0, bonus = 0, bonus_crises = {} }

-- Europe Scoring - Allied Berlin replaces Europe Scoring after Yalta and Potsdam 4 to 6: while
-- the US has influence in East Germany it gains 1 VP more and the USSR cannot reach control.
Card { 139, "EUROPESCORING_ALLIEDBERLIN", "Europe Scoring - Allied Berlin", kind = "SCORING", side = "NONE", ops = 0,
    period = "EARLY", set = "SCENARIO", removed = false, in_deck = false, scores = "EUROPE",
    event = { replaces = 2, berlin = 16, us_bonus_vp = 1, ussr_level_cap = 2 } }

-- Nationalist China joins after Chinese Civil War 5 (Early War set) or 6 (US hand).
Card { 140, "NATIONALISTCHINA", "Nationalist China", side = "US", ops = 2, period = "EARLY", set = "SCENARIO",
    removed = false, in_deck = false,
    event = { add_country = 46, add_influence = 1, then_add_influence = 1,
              then_countries = { 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 47, 48 } } }

local function crisis(number, enum, title)
    Card { number, enum, title, kind = "CRISIS", side = "NONE", ops = 0, period = "NONE", set = "SCENARIO",
        removed = false, in_deck = false }
end

crisis(141, "CRISIS_VE_DAY", "VE Day")
crisis(142, "CRISIS_YALTA_AND_POTSDAM", "Yalta and Potsdam")
crisis(143, "CRISIS_1945_UK_ELECTION", "1945 UK Election")
crisis(144, "CRISIS_ISRAEL", "Israel")
crisis(145, "CRISIS_VJ_DAY", "VJ Day")
crisis(146, "CRISIS_CHINESE_CIVIL_WAR", "Chinese Civil War")

-- Final result = die + both modifiers, held within 1 to 6; low results favour the USSR. Each
-- influence change is side, country, amount (negative removes, never below 0).
Crisis { 141, leaning = "USSR", results = {
    { "The USSR adds 2 influence to East Germany and 1 to Austria.", influence = { { "USSR", 16, 2 }, { "USSR", 14, 1 } } },
    { "The USSR adds 1 influence to East Germany and 1 to Austria.", influence = { { "USSR", 16, 1 }, { "USSR", 14, 1 } } },
    { "The USSR adds 1 influence to East Germany.", influence = { { "USSR", 16, 1 } } },
    { "No change." },
    { "The USSR adds 1 influence to East Germany; the US adds 1 influence to West Germany.",
        influence = { { "USSR", 16, 1 }, { "US", 15, 1 } } },
    { "The US adds 1 influence to West Germany and 1 to Austria.", influence = { { "US", 15, 1 }, { "US", 14, 1 } } },
} }

Crisis { 142, leaning = "US", results = {
    { "The USSR adds 1 influence to Poland and 1 to Czechoslovakia.", influence = { { "USSR", 17, 1 }, { "USSR", 18, 1 } } },
    { "The USSR adds 1 influence to Poland; the US adds 1 influence to Italy.", influence = { { "USSR", 17, 1 }, { "US", 12, 1 } } },
    { "No change." },
    { "Allied Berlin; the US adds 1 influence to East Germany.", allied_berlin = true, influence = { { "US", 16, 1 } } },
    { "Allied Berlin; the US adds 1 influence to East Germany and 1 to West Germany.", allied_berlin = true,
        influence = { { "US", 16, 1 }, { "US", 15, 1 } } },
    { "Allied Berlin; the US adds 1 influence to East Germany and 1 to Poland.", allied_berlin = true,
        influence = { { "US", 16, 1 }, { "US", 17, 1 } } },
} }

Crisis { 143, leaning = "US", results = {
    { "The US removes 2 influence from the UK; the USSR adds 1 influence to Greece.", influence = { { "US", 4, -2 }, { "USSR", 13, 1 } } },
    { "The USSR adds 1 influence to Greece; the US adds 1 influence to Turkey.", influence = { { "USSR", 13, 1 }, { "US", 23, 1 } } },
    { "No change." },
    { "The US adds 1 influence to Greece.", influence = { { "US", 13, 1 } } },
    { "The US adds 1 influence to Greece and 1 to Turkey.", influence = { { "US", 13, 1 }, { "US", 23, 1 } } },
    { "The US adds 1 influence to Greece and 1 to Turkey, and gains 1 VP.", influence = { { "US", 13, 1 }, { "US", 23, 1 } }, vp = 1 },
} }

Crisis { 144, leaning = "USSR", results = {
    { "The USSR adds 1 influence to Israel and 1 to Egypt.", influence = { { "USSR", 26, 1 }, { "USSR", 25, 1 } } },
    { "The USSR adds 1 influence to Egypt.", influence = { { "USSR", 25, 1 } } },
    { "The USSR adds 1 influence to Syria.", influence = { { "USSR", 28, 1 } } },
    { "No change." },
    { "The USSR adds 1 influence to Syria; the US adds 1 influence to Israel.", influence = { { "USSR", 28, 1 }, { "US", 26, 1 } } },
    { "The US adds 1 influence to Israel and 1 to Jordan.", influence = { { "US", 26, 1 }, { "US", 31, 1 } } },
} }

Crisis { 145, leaning = "USSR", results = {
    { "The USSR adds 1 influence to North Korea and 1 to South Korea.", influence = { { "USSR", 48, 1 }, { "USSR", 47, 1 } } },
    { "The USSR adds 1 influence to South Korea.", influence = { { "USSR", 47, 1 } } },
    { "The USSR adds 1 influence to North Korea.", influence = { { "USSR", 48, 1 } } },
    { "No change." },
    { "The USSR adds 1 influence to North Korea; the US adds 1 influence to South Korea.",
        influence = { { "USSR", 48, 1 }, { "US", 47, 1 } } },
    { "The US adds 1 influence to Japan and 1 to South Korea.", influence = { { "US", 45, 1 }, { "US", 47, 1 } } },
} }

Crisis { 146, leaning = "US", results = {
    { "The USSR receives The China Card face up and adds 1 influence to North Korea.", china_card = "USSR_FACE_UP",
        influence = { { "USSR", 48, 1 } } },
    { "The USSR receives The China Card face up.", china_card = "USSR_FACE_UP" },
    { "The USSR receives The China Card face down.", china_card = "USSR_FACE_DOWN" },
    { "The China Card is out of play until turn 4.", china_card = "OUT_UNTIL_TURN_4" },
    { "The China Card is out of play until turn 4; Nationalist China joins the Early War set.",
        china_card = "OUT_UNTIL_TURN_4", nationalist_china = "EARLY_WAR_SET" },
    { "The China Card is out of play until turn 4; Nationalist China goes to the US hand and the US adds 1 influence to Taiwan.",
        china_card = "OUT_UNTIL_TURN_4", nationalist_china = "US_HAND", influence = { { "US", 46, 1 } } },
} }
