-- The yardstick of a push: the statements the PostgreSQL store makes for a reader's push of one
-- counter with all their memberships, sent in one pipeline (the server needs two round trips:
-- its rules decide between the reads and the writes). Variables: lecteurs, defis, membres.
\set u random(0, :lecteurs - 1)
\set c0 (:u - :membres) * :defis / :lecteurs - 1
\set c1 :u * :defis / :lecteurs
\set c :c1 % :defis
\set n random(40, 1189)
\set compteur :u * 10000 + :c
\startpipeline
BEGIN;
SELECT pg_advisory_xact_lock(c, k) FROM unnest(ARRAY[1399062530], ARRAY[hashtext('00000003-0000-4000-8000-' || lpad(to_hex(CAST(:compteur AS bigint)), 12, '0'))]) AS t(c, k);
INSERT INTO profils (id, pseudo, photo_path, role, date_creation) VALUES ('00000001-0000-4000-8000-' || lpad(to_hex(CAST(:u AS bigint)), 12, '0'), 'Lecteur ' || CAST(:u AS text), NULL, 'user', '2025-03-01T10:00:00.000Z') ON CONFLICT (id) DO UPDATE SET pseudo = excluded.pseudo, photo_path = excluded.photo_path, role = excluded.role, date_creation = excluded.date_creation WHERE (profils.pseudo, profils.photo_path, profils.role, profils.date_creation) IS DISTINCT FROM (excluded.pseudo, excluded.photo_path, excluded.role, excluded.date_creation);
SELECT id, titre, description, date_debut, date_fin, cree_par, statut, date_maj FROM challenges WHERE id = ANY(ARRAY(SELECT '00000002-0000-4000-8000-' || lpad(to_hex((k + :defis) % :defis), 12, '0') FROM generate_series(CAST(:c0 AS integer), CAST(:c1 AS integer)) AS k WHERE (CAST(:u AS integer) + :lecteurs - ((k + :defis) % :defis) * :lecteurs / :defis) % :lecteurs < :membres));
SELECT id, challenge_id, user_id, chapitres_lus, date_maj FROM progressions WHERE id = ANY(ARRAY['00000003-0000-4000-8000-' || lpad(to_hex(CAST(:compteur AS bigint)), 12, '0')]);
SELECT p.challenge_id, p.user_id FROM participations p JOIN (SELECT '00000002-0000-4000-8000-' || lpad(to_hex((k + :defis) % :defis), 12, '0'), '00000001-0000-4000-8000-' || lpad(to_hex(CAST(:u AS bigint)), 12, '0') FROM generate_series(CAST(:c0 AS integer), CAST(:c1 AS integer)) AS k WHERE (CAST(:u AS integer) + :lecteurs - ((k + :defis) % :defis) * :lecteurs / :defis) % :lecteurs < :membres) AS t(challenge_id, user_id) ON p.challenge_id = t.challenge_id AND p.user_id = t.user_id;
UPDATE horloge_changements SET dernier = GREATEST(dernier + 1, (extract(epoch FROM clock_timestamp()) * 1000000)::bigint) + 1 - 1 WHERE id = 1;
INSERT INTO progressions (id, challenge_id, user_id, chapitres_lus, date_maj, changement) SELECT t.id, t.challenge_id, t.user_id, t.chapitres_lus, t.date_maj, h.dernier - 1 + t.rang FROM unnest(ARRAY['00000003-0000-4000-8000-' || lpad(to_hex(CAST(:compteur AS bigint)), 12, '0')], ARRAY['00000002-0000-4000-8000-' || lpad(to_hex(CAST(:c AS bigint)), 12, '0')], ARRAY['00000001-0000-4000-8000-' || lpad(to_hex(CAST(:u AS bigint)), 12, '0')], ARRAY[CAST(:n AS bigint)], ARRAY['2025-03-12T10:00:00.000Z'], ARRAY[1::bigint]) AS t(id, challenge_id, user_id, chapitres_lus, date_maj, rang) CROSS JOIN horloge_changements h WHERE h.id = 1 ON CONFLICT (id) DO UPDATE SET challenge_id = excluded.challenge_id, user_id = excluded.user_id, chapitres_lus = excluded.chapitres_lus, date_maj = excluded.date_maj, changement = excluded.changement;
COMMIT;
\endpipeline
