-- The yardstick of a leaderboard: the store's two statements (the challenge, its members with
-- their counters). Variable: defis.
\set c random(0, :defis - 1)
SELECT id, titre, description, date_debut, date_fin, cree_par, statut, date_maj FROM challenges WHERE id = '00000002-0000-4000-8000-' || lpad(to_hex(CAST(:c AS bigint)), 12, '0');
SELECT pa.user_id, pr.pseudo, g.id, g.challenge_id, g.user_id, g.chapitres_lus, g.date_maj FROM participations pa LEFT JOIN profils pr ON pr.id = pa.user_id LEFT JOIN progressions g ON g.challenge_id = pa.challenge_id AND g.user_id = pa.user_id WHERE pa.challenge_id = '00000002-0000-4000-8000-' || lpad(to_hex(CAST(:c AS bigint)), 12, '0');
