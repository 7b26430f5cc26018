-- The yardstick of a leaderboard: the store's one statement (the challenge, then its members
-- with their counters). Variable: defis.
\set c random(0, :defis - 1)
SELECT 0 AS genre, NULL, NULL, NULL, NULL, NULL, NULL, NULL FROM challenges WHERE id = '00000002-0000-4000-8000-' || lpad(to_hex(CAST(:c AS bigint)), 12, '0') UNION ALL SELECT 1, pa.user_id, pr.pseudo, g.id, g.challenge_id, g.user_id, g.chapitres_lus, g.date_maj FROM participations pa LEFT JOIN profils pr ON pr.id = pa.user_id LEFT JOIN progressions g ON g.challenge_id = pa.challenge_id AND g.user_id = pa.user_id WHERE pa.challenge_id = '00000002-0000-4000-8000-' || lpad(to_hex(CAST(:c AS bigint)), 12, '0') ORDER BY 1;
