<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="fr_FR">
<context>
    <name>InstallationDepuisDossier</name>
    <message>
        <source>Installer depuis un dossier ou une clé</source>
        <translation>Install from a folder or drive</translation>
    </message>
</context>
<context>
    <name>LigneHorsLigne</name>
    <message>
        <source>Hors ligne uniquement : rien n&apos;est demandé au réseau.</source>
        <translation>Offline only: nothing is asked of the network.</translation>
    </message>
</context>
<context>
    <name>AccueilScreen</name>
    <message>
        <source>Verset copié</source>
        <translation>Verse copied</translation>
    </message>
    <message>
        <source>Changer de thème</source>
        <translation>Toggle theme</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir ce document.</source>
        <translation>Could not open this document.</translation>
    </message>
    <message>
        <source>Parcourir la Bible</source>
        <translation>Browse the Bible</translation>
    </message>
    <message>
        <source>Ancien
Testament</source>
        <translation>Old
Testament</translation>
    </message>
    <message>
        <source>Nouveau
Testament</source>
        <translation>New
Testament</translation>
    </message>
    <message>
        <source>L&apos;Ancien Testament n&apos;est pas encore disponible en %1</source>
        <translation>The Old Testament is not yet available in %1</translation>
    </message>
    <message>
        <source>Accueil</source>
        <translation>Home</translation>
    </message>
</context>
<context>
    <name>AfficheChapitre</name>
    <message>
        <source>Chapitre précédent</source>
        <translation>Previous chapter</translation>
    </message>
    <message>
        <source>Continuer la lecture — chapitre suivant</source>
        <translation>Continue reading — next chapter</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas disponible en %2.</source>
        <translation>%1 is not available in %2.</translation>
    </message>
    <message>
        <source>Verset %1 : %2</source>
        <translation>Verse %1: %2</translation>
    </message>
</context>
<context>
    <name>AnalyseReference</name>
    <message>
        <source>Aucun livre ne s&apos;appelle « %1 ».</source>
        <translation>No book is called &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Tapez un livre et un chapitre, par exemple « Jean 3:16 ».</source>
        <translation>Type a book and a chapter, for example &quot;John 3:16&quot;.</translation>
    </message>
    <message>
        <source>Il manque les versets après « %1 ».</source>
        <translation>The verses are missing after &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas compris : écrivez le chapitre puis les versets, comme « 3:16-18 ».</source>
        <translation>&quot;%1&quot; is not understood: write the chapter, then the verses, as in &quot;3:16-18&quot;.</translation>
    </message>
    <message>
        <source>Le livre %1 n&apos;est pas dans cette Bible.</source>
        <translation>%1 is not in this Bible.</translation>
    </message>
    <message numerus="yes">
        <source>%1 n&apos;a que %n chapitre(s).</source>
        <translation>
            <numerusform>%1 has only %n chapter.</numerusform>
            <numerusform>%1 has only %n chapters.</numerusform>
        </translation>
    </message>
    <message>
        <source>Les versets se comptent à partir de 1.</source>
        <translation>Verses are counted from 1.</translation>
    </message>
    <message>
        <source>La plage %1-%2 va à rebours : écrivez %2-%1.</source>
        <translation>The run %1-%2 goes backwards: write %2-%1.</translation>
    </message>
</context>
<context>
    <name>AppDrawer</name>
    <message>
        <source>Traités &amp; Livres</source>
        <translation>Tracts &amp; Books</translation>
    </message>
    <message>
        <source>PDF à lire ou partager</source>
        <translation>PDFs to read or share</translation>
    </message>
    <message>
        <source>Téléchargement audio hors-ligne</source>
        <translation>Offline audio download</translation>
    </message>
    <message>
        <source>Télécharger un livre entier pour l&apos;écouter sans connexion</source>
        <translation>Download a whole book to listen without a connection</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir WhatsApp sur cet appareil.</source>
        <translation>Couldn&apos;t open WhatsApp on this device.</translation>
    </message>
    <message numerus="yes">
        <source>%n jour(s) de suite</source>
        <translation>
            <numerusform>%n day streak</numerusform>
            <numerusform>%n day streak</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n chapitre(s) lu(s)</source>
        <translation>
            <numerusform>%n chapter read</numerusform>
            <numerusform>%n chapters read</numerusform>
        </translation>
    </message>
    <message>
        <source>Mode sombre</source>
        <translation>Dark mode</translation>
    </message>
    <message>
        <source>Rappel quotidien</source>
        <translation>Daily reminder</translation>
    </message>
    <message>
        <source>Langue par défaut</source>
        <translation>Default language</translation>
    </message>
    <message>
        <source>Langue de la Bible</source>
        <translation>Bible language</translation>
    </message>
    <message>
        <source>Langue de la Bible : %1</source>
        <translation>Bible language: %1</translation>
    </message>
    <message>
        <source>L&apos;Ancien Testament n&apos;est pas encore disponible en %1</source>
        <translation>The Old Testament is not yet available in %1</translation>
    </message>
    <message>
        <source>Autres bibles disponibles</source>
        <translation>Other Bibles available</translation>
    </message>
    <message>
        <source>Nous contacter (WhatsApp)</source>
        <translation>Contact us (WhatsApp)</translation>
    </message>
    <message>
        <source>Heure du rappel quotidien</source>
        <translation>Daily reminder time</translation>
    </message>
    <message>
        <source>0 jour de suite</source>
        <translation>0 day streak</translation>
    </message>
    <message>
        <source>0 chapitre lu</source>
        <translation>0 chapter read</translation>
    </message>
</context>
<context>
    <name>BanniereTraite</name>
    <message>
        <source>Découvrez un traité</source>
        <translation>Discover a tract</translation>
    </message>
    <message>
        <source>Voir tout</source>
        <translation>See all</translation>
    </message>
</context>
<context>
    <name>BarreSelectionVersets</name>
    <message>
        <source>Écouter à partir d&apos;ici</source>
        <translation>Listen from here</translation>
    </message>
    <message>
        <source>Annuler la sélection</source>
        <translation>Clear selection</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Partager</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>Surligner</source>
        <translation>Highlight</translation>
    </message>
    <message>
        <source>Retirer des favoris</source>
        <translation>Remove from favorites</translation>
    </message>
    <message>
        <source>Ajouter aux favoris</source>
        <translation>Add to favorites</translation>
    </message>
    <message>
        <source>Copier les deux</source>
        <translation>Copy both</translation>
    </message>
</context>
<context>
    <name>BarreTitre</name>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Retour</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>BibleProvider</name>
    <message>
        <source>Impossible d&apos;ouvrir la Bible : %1</source>
        <translation>Could not open the Bible: %1</translation>
    </message>
    <message>
        <source>Impossible de changer de langue : %1</source>
        <translation>Could not change the Bible language: %1</translation>
    </message>
    <message>
        <source>Impossible de charger le chapitre : %1</source>
        <translation>Could not load the chapter: %1</translation>
    </message>
    <message>
        <source>Impossible de surligner le verset : %1</source>
        <translation>Could not highlight the verse: %1</translation>
    </message>
    <message>
        <source>Impossible de retirer le surlignage : %1</source>
        <translation>Could not remove the highlight: %1</translation>
    </message>
    <message>
        <source>Impossible de charger le verset du jour : %1</source>
        <translation>Could not load the verse of the day: %1</translation>
    </message>
    <message>
        <source>Impossible de modifier les favoris : %1</source>
        <translation>Could not change the favorites: %1</translation>
    </message>
</context>
<context>
    <name>BiblesDisponiblesScreen</name>
    <message>
        <source>Installer depuis un dossier ou une clé</source>
        <translation>Install from a folder or drive</translation>
    </message>
    <message>
        <source>Autres bibles disponibles</source>
        <translation>Other Bibles available</translation>
    </message>
    <message>
        <source>Nouveau Testament seul</source>
        <translation>New Testament only</translation>
    </message>
    <message>
        <source>Télécharger %1</source>
        <translation>Download %1</translation>
    </message>
    <message>
        <source>Télécharger</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Annuler le téléchargement de %1</source>
        <translation>Cancel the download of %1</translation>
    </message>
    <message>
        <source>Annuler le téléchargement</source>
        <translation>Cancel the download</translation>
    </message>
    <message>
        <source>%1 Mo</source>
        <translation>%1 MB</translation>
    </message>
</context>
<context>
    <name>BlocProgression</name>
    <message numerus="yes">
        <source>Ta progression : %n chapitre(s) lu(s)</source>
        <translation>
            <numerusform>Your progress: %n chapter read</numerusform>
            <numerusform>Your progress: %n chapters read</numerusform>
        </translation>
    </message>
    <message>
        <source>+1 chapitre</source>
        <translation>+1 chapter</translation>
    </message>
    <message>
        <source>+5 chapitres</source>
        <translation>+5 chapters</translation>
    </message>
</context>
<context>
    <name>BoutonAudio</name>
    <message>
        <source>Téléchargement de l&apos;audio...</source>
        <translation>Downloading audio...</translation>
    </message>
    <message>
        <source>Préparation de l&apos;audio...</source>
        <translation>Preparing audio...</translation>
    </message>
    <message>
        <source>Écouter ce chapitre</source>
        <translation>Listen to this chapter</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Lecture</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Pas d&apos;audio pour ce chapitre</source>
        <translation>No audio for this chapter</translation>
    </message>
</context>
<context>
    <name>BoutonComparer</name>
    <message>
        <source>Comparer</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Lire une seule Bible</source>
        <translation>Read one Bible</translation>
    </message>
    <message>
        <source>Lire une autre Bible à côté</source>
        <translation>Read another Bible beside it</translation>
    </message>
</context>
<context>
    <name>CalendrierLecture</name>
    <message>
        <source>Jours de lecture des quatre dernières semaines</source>
        <translation>Reading days of the last four weeks</translation>
    </message>
</context>
<context>
    <name>CarteChallenge</name>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>Ended</translation>
    </message>
    <message>
        <source>En cours</source>
        <translation>Ongoing</translation>
    </message>
    <message>
        <source>À venir</source>
        <translation>Upcoming</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
</context>
<context>
    <name>CarteChapitreDuJour</name>
    <message>
        <source>Chapitre du jour — appuie pour lire</source>
        <translation>Chapter of the day — tap to read</translation>
    </message>
    <message>
        <source>Lire</source>
        <extracomment>Button on the chapter of the day: open it in the reader.</extracomment>
        <translation>Read</translation>
    </message>
    <message>
        <source>Marquer comme lu</source>
        <extracomment>Button on the chapter of the day: count it read without opening it.</extracomment>
        <translation>Mark as read</translation>
    </message>
</context>
<context>
    <name>CarteLivreAudio</name>
    <message>
        <source>Téléchargement... chapitre %1/%2</source>
        <translation>Downloading... chapter %1/%2</translation>
    </message>
    <message>
        <source>Livre téléchargé</source>
        <translation>Book downloaded</translation>
    </message>
    <message numerus="yes">
        <source>%1/%n chapitre(s) téléchargé(s)</source>
        <translation>
            <numerusform>%1/%n chapter downloaded</numerusform>
            <numerusform>%1/%n chapters downloaded</numerusform>
        </translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Télécharger ce livre</source>
        <translation>Download this book</translation>
    </message>
    <message>
        <source>Pas d&apos;audio pour ce livre</source>
        <translation>No audio for this book</translation>
    </message>
    <message numerus="yes">
        <source>%n chapitre(s) · %1 Mo</source>
        <translation>
            <numerusform>%n chapter · %1 MB</numerusform>
            <numerusform>%n chapters · %1 MB</numerusform>
        </translation>
    </message>
    <message>
        <source>Reste %1 Mo</source>
        <translation>%1 MB left</translation>
    </message>
    <message>
        <source>%1 Mo à télécharger</source>
        <translation>%1 MB to download</translation>
    </message>
</context>
<context>
    <name>CarteProgression</name>
    <message>
        <source>%1 %
lus</source>
        <extracomment>Inside the progress ring of the active plan, on two lines: the share of its chapters read (%1, a whole percentage) in large type, then what it counts in small type.</extracomment>
        <translation>%1%
read</translation>
    </message>
    <message>
        <source>Série de lecture en cours</source>
        <extracomment>Caption under the reading streak&apos;s figure.</extracomment>
        <translation>Current reading streak</translation>
    </message>
    <message numerus="yes">
        <source>%n chapitre(s) lu(s) en tout</source>
        <extracomment>Chapters read over every plan.</extracomment>
        <translation>
            <numerusform>%n chapter read in all</numerusform>
            <numerusform>%n chapters read in all</numerusform>
        </translation>
    </message>
    <message>
        <source>Plan terminé</source>
        <extracomment>The active plan has every chapter read.</extracomment>
        <translation>Plan completed</translation>
    </message>
    <message numerus="yes">
        <source>%n chapitre(s) de retard</source>
        <extracomment>The active plan against its schedule: chapters fewer than expected by now.</extracomment>
        <translation>
            <numerusform>%n chapter behind</numerusform>
            <numerusform>%n chapters behind</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n chapitre(s) d&apos;avance</source>
        <extracomment>The active plan against its schedule: chapters more than expected by now.</extracomment>
        <translation>
            <numerusform>%n chapter ahead</numerusform>
            <numerusform>%n chapters ahead</numerusform>
        </translation>
    </message>
    <message>
        <source>Dans les temps</source>
        <extracomment>The active plan against its schedule: exactly what is expected by now is read.</extracomment>
        <translation>On schedule</translation>
    </message>
    <message numerus="yes">
        <source>%n jour(s)</source>
        <extracomment>The reading streak&apos;s figure, in large type: consecutive days with a chapter read.</extracomment>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CarteVersetDuJour</name>
    <message>
        <source>Verset du jour</source>
        <translation>Verse of the day</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Partager</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>Retirer des favoris</source>
        <translation>Remove from favorites</translation>
    </message>
    <message>
        <source>Ajouter aux favoris</source>
        <translation>Add to favorites</translation>
    </message>
    <message>
        <source>Pas de verset du jour dans cette Bible aujourd&apos;hui.</source>
        <translation>This Bible has no verse of the day today.</translation>
    </message>
</context>
<context>
    <name>CelluleComparee</name>
    <message>
        <source>Verset %1 : %2</source>
        <translation>Verse %1: %2</translation>
    </message>
</context>
<context>
    <name>ChallengeDetailScreen</name>
    <message>
        <source>Partager</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>Ended</translation>
    </message>
    <message numerus="yes">
        <source>%n jour(s) restant(s)</source>
        <translation>
            <numerusform>%n day left</numerusform>
            <numerusform>%n days left</numerusform>
        </translation>
    </message>
    <message>
        <source>Rejoindre le challenge</source>
        <translation>Join the challenge</translation>
    </message>
    <message>
        <source>Classement</source>
        <translation>Leaderboard</translation>
    </message>
    <message>
        <source>Aucun participant pour l’instant.</source>
        <translation>No participants yet.</translation>
    </message>
    <message>
        <source>Lecteur</source>
        <translation>Reader</translation>
    </message>
    <message numerus="yes">
        <source>%n ch.</source>
        <comment>chapitres lus au classement</comment>
        <extracomment>Leaderboard: the chapters one participant has read, abbreviated (&quot;12 ch.&quot;).</extracomment>
        <translation>
            <numerusform>%n ch.</numerusform>
            <numerusform>%n ch.</numerusform>
        </translation>
    </message>
    <message>
        <source>« %1 » sera retiré pour tous les participants à la prochaine synchronisation. Cette action est irréversible.</source>
        <translation>“%1” will be removed for every participant at the next synchronisation. This cannot be undone.</translation>
    </message>
</context>
<context>
    <name>ChallengeListScreen</name>
    <message>
        <source>Challenges</source>
        <translation>Challenges</translation>
    </message>
    <message>
        <source>Synchroniser</source>
        <translation>Synchronise</translation>
    </message>
    <message>
        <source>Nouveau challenge</source>
        <translation>New challenge</translation>
    </message>
    <message>
        <source>« %1 » sera retiré de la liste (et supprimé côté serveur à la prochaine synchronisation). Cette action est irréversible.</source>
        <translation>“%1” will be removed from the list (and deleted on the server at the next synchronisation). This cannot be undone.</translation>
    </message>
</context>
<context>
    <name>ChallengeProvider</name>
    <message>
        <source>Aucun challenge pour l&apos;instant. Crée le premier avec le bouton +.</source>
        <translation>No challenges yet. Create the first one with the + button.</translation>
    </message>
    <message>
        <source>Impossible de créer le challenge : %1</source>
        <translation>Could not create the challenge: %1</translation>
    </message>
    <message>
        <source>Impossible de charger les challenges : %1</source>
        <translation>Could not load the challenges: %1</translation>
    </message>
    <message>
        <source>Pas de synchronisation pour l&apos;instant : les challenges enregistrés ici restent affichés.</source>
        <translation>Not synchronised for now: the challenges stored here stay shown.</translation>
    </message>
    <message>
        <source>Impossible de rejoindre le challenge : %1</source>
        <translation>Could not join the challenge: %1</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer ta progression : %1</source>
        <translation>Could not save your progress: %1</translation>
    </message>
    <message>
        <source>Impossible de supprimer le challenge : %1</source>
        <translation>Could not delete the challenge: %1</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer ton pseudo : %1</source>
        <translation>Could not save your display name: %1</translation>
    </message>
    <message>
        <source>Impossible de lire le challenge : %1</source>
        <translation>Could not read the challenge: %1</translation>
    </message>
    <message>
        <source>Rejoins-moi sur le défi &quot;%1&quot; dans Sefalu ! %2</source>
        <translation>Join me in the &quot;%1&quot; challenge on Sefalu! %2</translation>
    </message>
    <message>
        <source>Défi biblique — %1</source>
        <translation>Bible challenge — %1</translation>
    </message>
</context>
<context>
    <name>ChampDate</name>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>ChoixSurlignageSheet</name>
    <message>
        <source>Retirer le surlignage</source>
        <translation>Remove highlight</translation>
    </message>
    <message>
        <source>Surligner le verset %1</source>
        <translation>Highlight verse %1</translation>
    </message>
    <message numerus="yes">
        <source>Surligner %n verset(s)</source>
        <translation>
            <numerusform>Highlight %n verse</numerusform>
            <numerusform>Highlight %n verses</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ColonneLivres</name>
    <message>
        <source>Aucun livre</source>
        <translation>No book</translation>
    </message>
</context>
<context>
    <name>CreerChallengeScreen</name>
    <message>
        <source>La date de fin doit être après la date de début.</source>
        <translation>The end date must be after the start date.</translation>
    </message>
    <message>
        <source>Nouveau challenge</source>
        <translation>New challenge</translation>
    </message>
    <message>
        <source>Ex. : Lire les Psaumes en 30 jours</source>
        <translation>E.g. Read the Psalms in 30 days</translation>
    </message>
    <message>
        <source>Titre</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Le titre est obligatoire.</source>
        <translation>The title is required.</translation>
    </message>
    <message>
        <source>Description (optionnelle)</source>
        <translation>Description (optional)</translation>
    </message>
    <message>
        <source>Début</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Fin</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Créer le challenge</source>
        <translation>Create the challenge</translation>
    </message>
</context>
<context>
    <name>CreerPlanScreen</name>
    <message>
        <source>Nom requis</source>
        <translation>Name required</translation>
    </message>
    <message>
        <source>Durée invalide</source>
        <translation>Invalid duration</translation>
    </message>
    <message>
        <source>Sélectionne au moins un livre</source>
        <translation>Select at least one book</translation>
    </message>
    <message>
        <source>Nouveau plan de lecture</source>
        <translation>New reading plan</translation>
    </message>
    <message>
        <source>Nom du plan</source>
        <translation>Plan name</translation>
    </message>
    <message>
        <source>Ex. : Nouveau Testament en 90 jours</source>
        <translation>E.g. New Testament in 90 days</translation>
    </message>
    <message>
        <source>Durée (jours)</source>
        <translation>Duration (days)</translation>
    </message>
    <message>
        <source>Plan personnalisé (sélection de livres)</source>
        <translation>Custom plan (choose books)</translation>
    </message>
    <message>
        <source>Sélectionner les livres</source>
        <translation>Select books</translation>
    </message>
    <message numerus="yes">
        <source>Total : %n chapitre(s)</source>
        <extracomment>The chapters of the books ticked for a custom plan, all together.</extracomment>
        <translation>
            <numerusform>Total: %n chapter</numerusform>
            <numerusform>Total: %n chapters</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n chapitre(s)</source>
        <extracomment>Under a book&apos;s name in the list of books to tick: its chapter count.</extracomment>
        <translation>
            <numerusform>%n chapter</numerusform>
            <numerusform>%n chapters</numerusform>
        </translation>
    </message>
    <message>
        <source>Créer le plan</source>
        <translation>Create plan</translation>
    </message>
</context>
<context>
    <name>DialogueAllerA</name>
    <message>
        <source>Aller à…</source>
        <translation>Go to…</translation>
    </message>
    <message>
        <source>Aller à… (Jean 3:16)</source>
        <translation>Go to… (John 3:16)</translation>
    </message>
    <message>
        <source>Entrée : %1</source>
        <translation>Enter: %1</translation>
    </message>
</context>
<context>
    <name>DialogueMiseAJour</name>
    <message>
        <source>Téléchargement terminé — ouvre Paramètres pour finaliser l&apos;installation.</source>
        <translation>Download complete — open Settings to finish the installation.</translation>
    </message>
    <message>
        <source>Mise à jour disponible</source>
        <translation>Update available</translation>
    </message>
    <message>
        <source>Une nouvelle version (%1) de Sefalu est disponible.</source>
        <translation>A new version (%1) of Sefalu is available.</translation>
    </message>
    <message>
        <source>Une nouvelle version de Sefalu est disponible.</source>
        <translation>A new version of Sefalu is available.</translation>
    </message>
    <message>
        <source>Plus tard</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>Télécharger</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir la page de mise à jour.</source>
        <translation>Could not open the update page.</translation>
    </message>
</context>
<context>
    <name>DialoguePseudo</name>
    <message>
        <source>Choisis ton pseudo</source>
        <translation>Choose your display name</translation>
    </message>
    <message>
        <source>Ce nom sera visible par les autres participants dans le classement du challenge.</source>
        <translation>Other participants will see this name in the challenge leaderboard.</translation>
    </message>
    <message>
        <source>Ex : Paulo</source>
        <translation>E.g. Paulo</translation>
    </message>
    <message>
        <source>%1/24</source>
        <translation>%1/24</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Confirmer</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>DialogueSuppressionChallenge</name>
    <message>
        <source>Supprimer ce challenge ?</source>
        <translation>Delete this challenge?</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>EcranProvisoire</name>
    <message>
        <source>Cet écran arrive bientôt.</source>
        <translation>This screen is coming soon.</translation>
    </message>
</context>
<context>
    <name>EnteteComparaison</name>
    <message>
        <source>Bible comparée : %1</source>
        <translation>Compared Bible: %1</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas disponible en %2.</source>
        <translation>%1 is not available in %2.</translation>
    </message>
</context>
<context>
    <name>EtatRecherche</name>
    <message>
        <source>La recherche a échoué : %1</source>
        <translation>The search failed: %1</translation>
    </message>
</context>
<context>
    <name>FavorisChapitre</name>
    <message>
        <source>Impossible de modifier les favoris : %1</source>
        <translation>Could not change the favorites: %1</translation>
    </message>
</context>
<context>
    <name>FavorisScreen</name>
    <message>
        <source>Mes favoris</source>
        <translation>My favorites</translation>
    </message>
    <message>
        <source>Aucun favori pour l&apos;instant.
Appuie sur le cœur du verset du jour pour l&apos;enregistrer ici.</source>
        <translation>No favorites yet.
Tap the heart on the verse of the day to save it here.</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>FenetreErreurInstallation</name>
    <message>
        <source>Les réglages de l&apos;installation sont introuvables.</source>
        <translation>The installation settings cannot be found.</translation>
    </message>
    <message>
        <source>Le fichier des réglages de l&apos;installation ne peut pas être lu.</source>
        <translation>The installation settings file cannot be read.</translation>
    </message>
    <message>
        <source>Les réglages de l&apos;installation sont incomplets.</source>
        <translation>The installation settings are incomplete.</translation>
    </message>
    <message>
        <source>Sefalu a besoin des réglages de son installation : l&apos;adresse du serveur de contenu et la clé des Bibles. Le paquet sefalu les installe dans /etc/xdg/sefalu/installation.ini ; réinstallez-le, ou demandez ce fichier à qui vous a fourni Sefalu. Fichiers cherchés :</source>
        <translation>Sefalu needs the settings of its installation: the content server&apos;s address and the Bible key. The sefalu package installs them in /etc/xdg/sefalu/installation.ini; reinstall it, or ask whoever gave you Sefalu for this file. Files looked for:</translation>
    </message>
    <message>
        <source>Vérifiez que ce fichier est un fichier ordinaire que votre compte peut lire :</source>
        <translation>Check that this file is a regular file your account can read:</translation>
    </message>
    <message>
        <source>La clé des Bibles (48 caractères) ou l&apos;adresse du serveur de contenu manque ou est fausse dans :</source>
        <translation>The Bible key (48 characters) or the content server&apos;s address is missing or wrong in:</translation>
    </message>
    <message>
        <source>Sefalu ne peut pas démarrer</source>
        <translation>Sefalu cannot start</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>LanguesBibliqueProvider</name>
    <message>
        <source>Tu es déjà à jour.</source>
        <translation>You&apos;re already up to date.</translation>
    </message>
    <message>
        <source>Téléchargement annulé</source>
        <translation>Download cancelled</translation>
    </message>
    <message>
        <source>Échec du téléchargement de &quot;%1&quot;. %2</source>
        <translation>Download of &quot;%1&quot; failed. %2</translation>
    </message>
</context>
<context>
    <name>LectureScreen</name>
    <message>
        <source>Écouter à partir d&apos;ici</source>
        <translation>Listen from here</translation>
    </message>
    <message>
        <source>Lecture</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Taille et police</source>
        <translation>Font size and style</translation>
    </message>
    <message>
        <source>Changer la langue de la Bible</source>
        <translation>Change the Bible language</translation>
    </message>
    <message numerus="yes">
        <source>%n verset(s) copié(s)</source>
        <translation>
            <numerusform>Verse copied</numerusform>
            <numerusform>%n verses copied</numerusform>
        </translation>
    </message>
    <message>
        <source>Surligner</source>
        <translation>Highlight</translation>
    </message>
    <message>
        <source>Retirer des favoris</source>
        <translation>Remove from favorites</translation>
    </message>
    <message>
        <source>Ajouter aux favoris</source>
        <translation>Add to favorites</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Partager</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>Copier les deux</source>
        <translation>Copy both</translation>
    </message>
    <message>
        <source>Choisir un livre et un chapitre (%1)</source>
        <translation>Choose a book and chapter (%1)</translation>
    </message>
    <message>
        <source>Livres et chapitres à côté du texte</source>
        <translation>Books and chapters beside the text</translation>
    </message>
    <message>
        <source>Aller à…</source>
        <translation>Go to…</translation>
    </message>
    <message>
        <source>Aller à… (Ctrl+L)</source>
        <translation>Go to… (Ctrl+L)</translation>
    </message>
</context>
<context>
    <name>ListeFavoris</name>
    <message>
        <source>Impossible de supprimer le favori : %1</source>
        <translation>Could not delete the favorite: %1</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le favori : %1</source>
        <translation>Could not open the favorite: %1</translation>
    </message>
</context>
<context>
    <name>ListePlans</name>
    <message>
        <source>Plans de lecture</source>
        <translation>Reading plans</translation>
    </message>
    <message>
        <source>🎉 Plan terminé !</source>
        <translation>🎉 Plan completed!</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>%1 %2 — Sefalu</source>
        <translation>%1 %2 — Sefalu</translation>
    </message>
</context>
<context>
    <name>MainNavigationScreen</name>
    <message>
        <source>Accueil</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Lecture</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Plans</source>
        <translation>Plans</translation>
    </message>
    <message>
        <source>Recherche</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>MenuEdition</name>
    <message>
        <source>Couper</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Coller</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Tout sélectionner</source>
        <translation>Select all</translation>
    </message>
</context>
<context>
    <name>MessageLecteur</name>
    <message>
        <source>Cette sauvegarde est illisible ou endommagée.</source>
        <translation>This backup cannot be read or is damaged.</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas un export de données Sefalu, ou il est endommagé.</source>
        <translation>This file is not a Sefalu data export, or it is damaged.</translation>
    </message>
    <message>
        <source>Ce fichier vient d&apos;une autre version de Sefalu : il ne peut pas être importé.</source>
        <translation>This file comes from another version of Sefalu: it cannot be imported.</translation>
    </message>
    <message>
        <source>« Hors ligne uniquement » est activé : aucune connexion n&apos;est faite.</source>
        <translation>“Offline only” is on: no connection is made.</translation>
    </message>
    <message>
        <source>Cette Bible n&apos;est pas installée sur cet ordinateur.</source>
        <translation>This Bible is not installed on this computer.</translation>
    </message>
    <message>
        <source>Cette Bible ne peut pas être ouverte. Téléchargez-la à nouveau.</source>
        <translation>This Bible cannot be opened. Download it again.</translation>
    </message>
    <message>
        <source>Cette Bible est endommagée. Téléchargez-la à nouveau.</source>
        <translation>This Bible is damaged. Download it again.</translation>
    </message>
    <message>
        <source>Un fichier de Sefalu ne peut pas être lu.</source>
        <translation>A Sefalu file cannot be read.</translation>
    </message>
    <message>
        <source>Le serveur ne répond pas. Vérifiez votre connexion Internet et réessayez.</source>
        <translation>The server does not answer. Check your Internet connection and try again.</translation>
    </message>
    <message>
        <source>Le téléchargement a été interrompu. Réessayez.</source>
        <translation>The download was interrupted. Try again.</translation>
    </message>
    <message>
        <source>Le serveur n&apos;a pas pu répondre. Réessayez plus tard.</source>
        <translation>The server could not answer. Try again later.</translation>
    </message>
    <message>
        <source>Espace disque insuffisant.</source>
        <translation>Not enough disk space.</translation>
    </message>
    <message>
        <source>Un fichier de Sefalu est en lecture seule.</source>
        <translation>A Sefalu file is read-only.</translation>
    </message>
    <message>
        <source>La clé de cette installation ne correspond pas à ses Bibles. Réinstallez Sefalu.</source>
        <translation>This installation&apos;s key does not match its Bibles. Reinstall Sefalu.</translation>
    </message>
    <message>
        <source>Opération annulée.</source>
        <translation>Cancelled.</translation>
    </message>
    <message>
        <source>Une erreur inattendue s&apos;est produite.</source>
        <translation>Something went wrong.</translation>
    </message>
    <message>
        <source>Plan introuvable</source>
        <translation>Plan not found</translation>
    </message>
    <message>
        <source>Ce dossier ne contient pas de copie de Sefalu.</source>
        <translation>This folder holds no Sefalu copy.</translation>
    </message>
    <message>
        <source>Cette copie est endommagée ou incomplète : rien n&apos;a été installé depuis ce fichier.</source>
        <translation>This copy is damaged or incomplete: nothing was installed from this file.</translation>
    </message>
    <message>
        <source>Cette Bible a été chiffrée pour une autre installation de Sefalu : elle ne peut pas être installée ici.</source>
        <translation>This Bible was encrypted for another Sefalu installation: it cannot be installed here.</translation>
    </message>
</context>
<context>
    <name>MiniLecteurAudio</name>
    <message>
        <source>Téléchargement de l&apos;audio...</source>
        <translation>Downloading audio...</translation>
    </message>
    <message>
        <source>Audio indisponible pour ce chapitre</source>
        <translation>Audio unavailable for this chapter</translation>
    </message>
    <message>
        <source>Mettre l&apos;audio en pause</source>
        <extracomment>The mini player's button while the chapter's audio plays: pauses it.</extracomment>
        <translation>Pause the audio</translation>
    </message>
    <message>
        <source>Écouter le chapitre</source>
        <extracomment>The mini player's button while the chapter's audio is paused: plays it.</extracomment>
        <translation>Play the chapter</translation>
    </message>
    <message>
        <source>Position dans l&apos;audio du chapitre</source>
        <extracomment>The mini player's slider: where the audio is in the chapter.</extracomment>
        <translation>Position in the chapter's audio</translation>
    </message>
    <message>
        <source>Vitesse de lecture</source>
        <translation>Playback speed</translation>
    </message>
    <message>
        <source>Minuterie de sommeil</source>
        <translation>Sleep timer</translation>
    </message>
    <message>
        <source>Arrêt à la fin du chapitre</source>
        <extracomment>Under the audio's slider: the sleep timer stops playback when the chapter ends.</extracomment>
        <translation>Stops at the end of the chapter</translation>
    </message>
    <message numerus="yes">
        <source>Arrêt dans %n minute(s)</source>
        <extracomment>Under the audio's slider: the sleep timer stops playback in this many minutes.</extracomment>
        <translation>
            <numerusform>Stops in %n minute</numerusform>
            <numerusform>Stops in %n minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>Désactivée</source>
        <extracomment>Sleep timer menu: no timer (feminine, agreeing with &quot;minuterie&quot;).</extracomment>
        <translation>Off</translation>
    </message>
    <message>
        <source>Fin du chapitre</source>
        <extracomment>Sleep timer menu: stop playback when the chapter ends.</extracomment>
        <translation>End of chapter</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Pas d&apos;audio pour ce chapitre</source>
        <translation>No audio for this chapter</translation>
    </message>
</context>
<context>
    <name>MiseAJourProvider</name>
    <message>
        <source>Une vérification des mises à jour est déjà en cours.</source>
        <translation>An update check is already running.</translation>
    </message>
    <message>
        <source>Aucune mise à jour à télécharger.</source>
        <translation>There is no update to download.</translation>
    </message>
    <message>
        <source>La mise à jour est déjà en cours de téléchargement.</source>
        <translation>The update is already downloading.</translation>
    </message>
</context>
<context>
    <name>ModificationPlanDialog</name>
    <message>
        <source>Modifier le plan</source>
        <translation>Edit plan</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Durée (jours)</source>
        <translation>Duration (days)</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>PanneauPassage</name>
    <message>
        <source>Filtrer les livres</source>
        <translation>Filter the books</translation>
    </message>
    <message>
        <source>Ancien Testament</source>
        <translation>Old Testament</translation>
    </message>
    <message>
        <source>Nouveau Testament</source>
        <translation>New Testament</translation>
    </message>
    <message>
        <source>Retour aux livres</source>
        <translation>Back to the books</translation>
    </message>
</context>
<context>
    <name>ParametresScreen</name>
    <message>
        <source>Enchaîner les chapitres</source>
        <translation>Continue to the next chapter</translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Langue de la Bible</source>
        <translation>Bible language</translation>
    </message>
    <message>
        <source>Autres bibles disponibles</source>
        <translation>Other Bibles available</translation>
    </message>
    <message>
        <source>Contenu hors-ligne</source>
        <translation>Offline content</translation>
    </message>
    <message>
        <source>Mes favoris</source>
        <translation>My favorites</translation>
    </message>
    <message>
        <source>Téléchargement audio hors-ligne</source>
        <translation>Offline audio download</translation>
    </message>
    <message>
        <source>Télécharger un livre entier pour l&apos;écouter sans connexion</source>
        <translation>Download a whole book to listen without a connection</translation>
    </message>
    <message>
        <source>Mode sombre</source>
        <translation>Dark mode</translation>
    </message>
    <message>
        <source>Langue par défaut</source>
        <translation>Default language</translation>
    </message>
    <message>
        <source>Heure du rappel quotidien</source>
        <translation>Daily reminder time</translation>
    </message>
    <message>
        <source>Heure du rappel quotidien : %1</source>
        <translation>Daily reminder time: %1</translation>
    </message>
    <message>
        <source>Sefalu — version %1</source>
        <translation>Sefalu — version %1</translation>
    </message>
</context>
<context>
    <name>PlanDetailScreen</name>
    <message>
        <source>Ouvrir ce chapitre</source>
        <translation>Open this chapter</translation>
    </message>
</context>
<context>
    <name>PlanLectureProvider</name>
    <message>
        <source>Impossible de créer le plan : %1</source>
        <translation>Could not create the plan: %1</translation>
    </message>
    <message>
        <source>Impossible de modifier le plan : %1</source>
        <translation>Could not edit the plan: %1</translation>
    </message>
    <message>
        <source>Impossible de supprimer le plan : %1</source>
        <translation>Could not delete the plan: %1</translation>
    </message>
    <message>
        <source>Impossible de charger les plans : %1</source>
        <translation>Could not load the plans: %1</translation>
    </message>
    <message>
        <source>Impossible de marquer le chapitre : %1</source>
        <translation>Could not mark the chapter: %1</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer ce jour : %1</source>
        <translation>Could not save this day: %1</translation>
    </message>
</context>
<context>
    <name>PlanTab</name>
    <message>
        <source>Actif</source>
        <extracomment>Chip on the card of the plan being followed (a reading plan, masculine in French).</extracomment>
        <translation>Active</translation>
    </message>
    <message numerus="yes">
        <source>%1% • %2/%n chapitre(s)</source>
        <extracomment>A plan&apos;s progress: %1 the whole percentage read, %2 the chapters read, %n the plan&apos;s chapters.</extracomment>
        <translation>
            <numerusform>%1% • %2/%n chapter</numerusform>
            <numerusform>%1% • %2/%n chapters</numerusform>
        </translation>
    </message>
    <message>
        <source>En retard</source>
        <extracomment>On a plan&apos;s card: fewer chapters read than expected by now.</extracomment>
        <translation>Behind schedule</translation>
    </message>
    <message>
        <source>Échéance dépassée (%1)</source>
        <extracomment>A plan whose planned end day is past; %1 is that day (&quot;5 janv. 2025&quot;).</extracomment>
        <translation>Deadline passed (%1)</translation>
    </message>
    <message>
        <source>Fin prévue le %1</source>
        <extracomment>A plan&apos;s planned end; %1 is that day (&quot;5 janv. 2025&quot;).</extracomment>
        <translation>Expected end date: %1</translation>
    </message>
    <message>
        <source>Modifier</source>
        <extracomment>Button on a plan&apos;s card: edit the plan&apos;s name or duration.</extracomment>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <extracomment>Button on a plan&apos;s card: delete the plan and its progress.</extracomment>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>PlansScreen</name>
    <message>
        <source>Aucun plan pour le moment.
Appuie sur + pour en créer un.</source>
        <translation>No plan yet.
Tap + to create one.</translation>
    </message>
    <message>
        <source>Nouveau plan</source>
        <translation>New plan</translation>
    </message>
    <message>
        <source>Plans</source>
        <translation>Plans</translation>
    </message>
</context>
<context>
    <name>RaccourcisClavierSheet</name>
    <message>
        <source>Raccourcis clavier</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>↑ ↓ · Page ↑ · Page ↓ · Espace</source>
        <extracomment>The keys that scroll the chapter, joined by &quot;·&quot;, as printed on the keyboard.</extracomment>
        <translation>↑ ↓ · Page ↑ · Page ↓ · Space</translation>
    </message>
    <message>
        <source>Faire défiler le chapitre ; en fin de chapitre, Page ↓ ou Espace passe au suivant</source>
        <translation>Scroll the chapter; at its end, Page ↓ or Space goes on to the next</translation>
    </message>
    <message>
        <source>Chapitre précédent ou suivant</source>
        <translation>Previous or next chapter</translation>
    </message>
    <message>
        <source>Début · Fin</source>
        <extracomment>The Home and End keys, joined by &quot;·&quot;, as printed on the keyboard.</extracomment>
        <translation>Home · End</translation>
    </message>
    <message>
        <source>Début ou fin du chapitre</source>
        <translation>Start or end of the chapter</translation>
    </message>
    <message>
        <source>Sélectionner tous les versets du chapitre</source>
        <translation>Select all the chapter&apos;s verses</translation>
    </message>
    <message>
        <source>Copier les versets sélectionnés</source>
        <translation>Copy the selected verses</translation>
    </message>
    <message>
        <source>Échap · Alt+← · Retour arrière</source>
        <extracomment>The Escape, Alt+Left arrow and Backspace keys, joined by &quot;·&quot;, as printed on the keyboard.</extracomment>
        <translation>Esc · Alt+← · Backspace</translation>
    </message>
    <message>
        <source>Revenir en arrière</source>
        <translation>Go back</translation>
    </message>
    <message>
        <source>Changer d&apos;onglet</source>
        <translation>Switch tabs</translation>
    </message>
    <message>
        <source>Rechercher</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Agrandir, réduire ou rétablir le texte</source>
        <translation>Enlarge, shrink or reset the text</translation>
    </message>
    <message>
        <source>Plein écran</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>Cette liste</source>
        <translation>This list</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Aller à un passage (Jean 3:16)</source>
        <translation>Go to a passage (John 3:16)</translation>
    </message>
</context>
<context>
    <name>RechercheScreen</name>
    <message>
        <source>Recherche</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Tous</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Ancien Testament</source>
        <translation>Old Testament</translation>
    </message>
    <message>
        <source>Nouveau Testament</source>
        <translation>New Testament</translation>
    </message>
    <message>
        <source>Rechercher un mot...</source>
        <translation>Search a word...</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Livre</source>
        <translation>Book</translation>
    </message>
    <message numerus="yes">
        <source>%n résultat(s)</source>
        <translation>
            <numerusform>%n result</numerusform>
            <numerusform>%n results</numerusform>
        </translation>
    </message>
    <message>
        <source>Tape un mot pour commencer la recherche.</source>
        <translation>Type a word to start searching.</translation>
    </message>
    <message>
        <source>Aucun résultat pour &quot;%1&quot;.</source>
        <translation>No results for &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Page précédente</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Page suivante</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Page %1 / %2</source>
        <translation>Page %1 / %2</translation>
    </message>
    <message>
        <source>Ignorer les accents</source>
        <translation>Ignore accents</translation>
    </message>
    <message>
        <source>Aller à %1</source>
        <translation>Go to %1</translation>
    </message>
</context>
<context>
    <name>ReglagesAffichageSheet</name>
    <message>
        <source>Affichage du texte</source>
        <translation>Text display</translation>
    </message>
    <message>
        <source>Aperçu du verset — texte de lecture</source>
        <translation>Verse preview — reading text</translation>
    </message>
    <message>
        <source>Taille du texte</source>
        <translation>Text size</translation>
    </message>
    <message>
        <source>Police</source>
        <translation>Font</translation>
    </message>
</context>
<context>
    <name>RessourcesScreen</name>
    <message>
        <source>Impossible d&apos;ouvrir ce document.</source>
        <translation>Could not open this document.</translation>
    </message>
    <message>
        <source>Traités &amp; Livres</source>
        <translation>Tracts &amp; Books</translation>
    </message>
    <message>
        <source>Actualiser</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Aucune ressource disponible pour le moment.</source>
        <translation>No resources available at the moment.</translation>
    </message>
    <message>
        <source>Traités</source>
        <translation>Tracts</translation>
    </message>
    <message>
        <source>Livres</source>
        <translation>Books</translation>
    </message>
    <message>
        <source>Impossible de garder ce document hors ligne : %1</source>
        <translation>Could not keep this document offline: %1</translation>
    </message>
    <message>
        <source>Gardé hors ligne · %1 ko</source>
        <translation>Kept offline · %1 KB</translation>
    </message>
    <message>
        <source>Gardé hors ligne · %1 Mo</source>
        <translation>Kept offline · %1 MB</translation>
    </message>
    <message>
        <source>Ne plus garder hors ligne</source>
        <translation>Stop keeping offline</translation>
    </message>
    <message>
        <source>Garder hors ligne</source>
        <translation>Keep offline</translation>
    </message>
</context>
<context>
    <name>SectionMiseAJour</name>
    <message>
        <source>Tu es déjà à jour.</source>
        <translation>You&apos;re already up to date.</translation>
    </message>
    <message>
        <source>Nouvelle version d&apos;app disponible : %1</source>
        <translation>New app version available: %1</translation>
    </message>
    <message>
        <source>Nouveau contenu disponible.</source>
        <translation>New content available.</translation>
    </message>
    <message>
        <source>Mise à jour</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Vérifier les mises à jour</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>Télécharger la mise à jour</source>
        <translation>Download update</translation>
    </message>
</context>
<context>
    <name>SectionTestament</name>
    <message numerus="yes">
        <source>%n chapitre(s)</source>
        <translation>
            <numerusform>%n chapter</numerusform>
            <numerusform>%n chapters</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SelecteurChapitres</name>
    <message>
        <source>Chapitre %1</source>
        <translation>Chapter %1</translation>
    </message>
</context>
<context>
    <name>SelecteurDate</name>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>SelecteurHeure</name>
    <message>
        <source>Heures</source>
        <translation>Hours</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SelecteurLangueBiblique</name>
    <message>
        <source>Langue de la Bible : %1</source>
        <translation>Bible language: %1</translation>
    </message>
    <message>
        <source>Télécharger %1</source>
        <translation>Download %1</translation>
    </message>
    <message>
        <source>%1 Mo</source>
        <translation>%1 MB</translation>
    </message>
</context>
<context>
    <name>SelecteurLivres</name>
    <message>
        <source>Ancien Testament</source>
        <translation>Old Testament</translation>
    </message>
    <message>
        <source>Nouveau Testament</source>
        <translation>New Testament</translation>
    </message>
    <message>
        <source>L&apos;Ancien Testament n&apos;est pas encore disponible en %1</source>
        <translation>The Old Testament is not yet available in %1</translation>
    </message>
    <message>
        <source>Le Nouveau Testament n&apos;est pas disponible en %1</source>
        <translation>The New Testament is not available in %1</translation>
    </message>
</context>
<context>
    <name>SelecteurPassage</name>
    <message>
        <source>Choisir un livre et un chapitre</source>
        <translation>Choose a book and chapter</translation>
    </message>
</context>
<context>
    <name>ShareDialog</name>
    <message>
        <source>Partager</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir la messagerie sur cet appareil.</source>
        <translation>Couldn&apos;t open the mail app on this device.</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>SuppressionPlanDialog</name>
    <message>
        <source>Supprimer ce plan ?</source>
        <translation>Delete this plan?</translation>
    </message>
    <message>
        <source>« %1 » et toute sa progression seront définitivement supprimés.</source>
        <translation>&quot;%1&quot; and all its progress will be permanently deleted.</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>TelechargementsScreen</name>
    <message>
        <source>Tous</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Ancien Testament</source>
        <translation>Old Testament</translation>
    </message>
    <message>
        <source>Nouveau Testament</source>
        <translation>New Testament</translation>
    </message>
    <message>
        <source>Téléchargement audio hors-ligne</source>
        <translation>Offline audio download</translation>
    </message>
    <message>
        <source>Réinitialiser les filtres</source>
        <translation>Reset filters</translation>
    </message>
    <message>
        <source>Langue à télécharger</source>
        <translation>Language to download</translation>
    </message>
    <message>
        <source>Rechercher un livre (ex: Psaumes)...</source>
        <translation>Search for a book (e.g. Psalms)...</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Livre</source>
        <translation>Book</translation>
    </message>
    <message numerus="yes">
        <source>%n livre(s) correspondant(s)</source>
        <translation>
            <numerusform>%n matching book</numerusform>
            <numerusform>%n matching books</numerusform>
        </translation>
    </message>
    <message>
        <source>Aucun livre ne correspond à vos critères.</source>
        <translation>No book matches your criteria.</translation>
    </message>
    <message>
        <source>Supprimer l&apos;audio ?</source>
        <translation>Delete audio?</translation>
    </message>
    <message>
        <source>Supprimer l&apos;audio téléchargé de %1 ?</source>
        <translation>Delete the downloaded audio for %1?</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>VueEtatChargement</name>
    <message>
        <source>Réessayer</source>
        <translation>Retry</translation>
    </message>
</context>
<context>
    <name>PageDonnees</name>
    <message>
        <source>Mes données Sefalu</source>
        <translation>My Sefalu data</translation>
    </message>
    <message>
        <source>Exporté le %1</source>
        <translation>Exported on %1</translation>
    </message>
    <message>
        <source>%1 chapitres lus sur %2 (%3 %)</source>
        <translation>%1 of %2 chapters read (%3%)</translation>
    </message>
    <message>
        <source>Du %1 au %2</source>
        <translation>From %1 to %2</translation>
    </message>
    <message numerus="yes">
        <source>%n favori(s)</source>
        <translation>
            <numerusform>%n favorite</numerusform>
            <numerusform>%n favorites</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n surlignage(s)</source>
        <translation>
            <numerusform>%n highlight</numerusform>
            <numerusform>%n highlights</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n plan(s) de lecture</source>
        <translation>
            <numerusform>%n reading plan</numerusform>
            <numerusform>%n reading plans</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SectionDonnees</name>
    <message>
        <source>Hors ligne uniquement</source>
        <translation>Offline only</translation>
    </message>
    <message>
        <source>Aucune connexion tant que c&apos;est activé : mises à jour, image du jour, traités, catalogue des Bibles, défis et audio attendent.</source>
        <translation>No connection while this is on: updates, the daily image, tracts, the Bible catalogue, challenges and audio wait.</translation>
    </message>
    <message>
        <source>Sauvegardes</source>
        <translation>Backups</translation>
    </message>
    <message>
        <source>Aucune sauvegarde pour l&apos;instant : une copie est faite chaque jour où tes données changent.</source>
        <translation>No backup yet: a copy is made each day your data changes.</translation>
    </message>
    <message>
        <source>%1 — %2 Ko</source>
        <translation>%1 — %2 KB</translation>
    </message>
    <message>
        <source>%1 surlignages, %2 favoris, %3 plans</source>
        <translation>%1 highlights, %2 favorites, %3 plans</translation>
    </message>
    <message>
        <source>Restaurer</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Ouvrir le dossier</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>Exporter mes données</source>
        <translation>Export my data</translation>
    </message>
    <message>
        <source>Importer</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Restaurer cette sauvegarde ?</source>
        <translation>Restore this backup?</translation>
    </message>
    <message>
        <source>Tes données actuelles seront d&apos;abord sauvegardées, puis remplacées par cette copie.</source>
        <translation>Your current data will be backed up first, then replaced by this copy.</translation>
    </message>
    <message>
        <source>Sauvegarde restaurée.</source>
        <translation>Backup restored.</translation>
    </message>
    <message>
        <source>Données (*.json)</source>
        <translation>Data (*.json)</translation>
    </message>
    <message>
        <source>Page imprimable (*.html)</source>
        <translation>Printable page (*.html)</translation>
    </message>
    <message>
        <source>Données exportées.</source>
        <translation>Data exported.</translation>
    </message>
</context>
<context>
    <name>DonneesPersonnellesProvider</name>
    <message numerus="yes">
        <source>%n surlignage(s)</source>
        <translation>
            <numerusform>%n highlight</numerusform>
            <numerusform>%n highlights</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n favori(s)</source>
        <translation>
            <numerusform>%n favorite</numerusform>
            <numerusform>%n favorites</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n plan(s) importé(s)</source>
        <translation>
            <numerusform>%n plan imported</numerusform>
            <numerusform>%n plans imported</numerusform>
        </translation>
    </message>
    <message>
        <source>Impossible de restaurer la sauvegarde : %1</source>
        <translation>Cannot restore the backup: %1</translation>
    </message>
    <message>
        <source>Impossible d&apos;importer ce fichier : %1</source>
        <translation>Cannot import this file: %1</translation>
    </message>
    <message>
        <source>Impossible d&apos;exporter les données : %1</source>
        <translation>Cannot export the data: %1</translation>
    </message>
</context>
<context>
    <name>CopiesProvider</name>
    <message>
        <source>Installation impossible : %1</source>
        <translation>Could not install: %1</translation>
    </message>
    <message>
        <source>Copie impossible : %1</source>
        <translation>Could not copy: %1</translation>
    </message>
</context>
<context>
    <name>DialogueCopie</name>
    <message>
        <source>Installation terminée.</source>
        <translation>Installation finished.</translation>
    </message>
    <message>
        <source>Copie terminée.</source>
        <translation>Copy finished.</translation>
    </message>
    <message>
        <source>%1 Mo</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Installer depuis un dossier ou une clé</source>
        <translation>Install from a folder or drive</translation>
    </message>
    <message>
        <source>Copier vers un dossier ou une clé</source>
        <translation>Copy to a folder or drive</translation>
    </message>
    <message>
        <source>%1 — audio du livre %2</source>
        <translation>%1 — audio of the book %2</translation>
    </message>
    <message>
        <source>%1 • déjà installé</source>
        <translation>%1 • already installed</translation>
    </message>
    <message>
        <source>Espace nécessaire : %1, libre : %2</source>
        <translation>Space needed: %1, free: %2</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Installer</source>
        <translation>Install</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copy</translation>
    </message>
    <message numerus="yes">
        <source>%n document(s) gardé(s) hors ligne</source>
        <translation>
            <numerusform>%n document kept offline</numerusform>
            <numerusform>%n documents kept offline</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SectionCopies</name>
    <message>
        <source>Copier vers un dossier ou une clé</source>
        <translation>Copy to a folder or drive</translation>
    </message>
    <message>
        <source>Installer depuis un dossier ou une clé</source>
        <translation>Install from a folder or drive</translation>
    </message>
</context>
<context>
    <name>SuiviAudioChapitre</name>
    <message>
        <source>Suivre l&apos;audio</source>
        <translation>Follow the audio</translation>
    </message>
</context>
<context>
    <name>SectionPartage</name>
    <message>
        <source>Partager sur le réseau local</source>
        <translation>Share on the local network</translation>
    </message>
    <message>
        <source>Les lecteurs du même réseau peuvent installer depuis cet ordinateur, sans Internet, vos Bibles et l&apos;audio téléchargé. Le partage montre la liste des Bibles et de l&apos;audio installés, et le nom de cet ordinateur ; ni vos notes, ni vos réglages, ni rien d&apos;autre.</source>
        <translation>Readers on the same network can install your Bibles and downloaded audio from this computer, without the internet. Sharing shows the list of installed Bibles and audio, and this computer&apos;s name; not your notes, not your settings, nothing else.</translation>
    </message>
    <message>
        <source>Adresse à taper sur un autre appareil :</source>
        <translation>Address to type on another device:</translation>
    </message>
    <message numerus="yes">
        <source>%n lecteur(s) en train de télécharger</source>
        <translation>
            <numerusform>%n reader downloading</numerusform>
            <numerusform>%n readers downloading</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Déjà servi : %n fichier(s), %1</source>
        <translation>
            <numerusform>Served so far: %n file, %1</numerusform>
            <numerusform>Served so far: %n files, %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PartageProvider</name>
    <message>
        <source>Partage impossible : %1</source>
        <translation>Cannot share: %1</translation>
    </message>
    <message>
        <source>Installation impossible : %1</source>
        <translation>Installation failed: %1</translation>
    </message>
</context>
<context>
    <name>DialogueSourceProche</name>
    <message>
        <source>Tapez l&apos;adresse affichée par l&apos;autre appareil, par exemple http://192.168.1.12:53117.</source>
        <translation>Type the address the other device shows, for example http://192.168.1.12:53117.</translation>
    </message>
    <message>
        <source>Installation terminée.</source>
        <translation>Installation complete.</translation>
    </message>
    <message>
        <source>Près de vous</source>
        <translation>Nearby</translation>
    </message>
    <message>
        <source>Adresse d&apos;un Sefalu qui partage sur le même réseau :</source>
        <translation>Address of a Sefalu sharing on the same network:</translation>
    </message>
    <message>
        <source>Adresse de la source</source>
        <translation>Source address</translation>
    </message>
    <message>
        <source>Afficher</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>%1 — audio du livre %2</source>
        <translation>%1 — audio of the book %2</translation>
    </message>
    <message>
        <source>%1 • déjà installé</source>
        <translation>%1 • already installed</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Installer</source>
        <translation>Install</translation>
    </message>
</context>
<context>
    <name>BoutonPresDeVous</name>
    <message>
        <source>Près de vous</source>
        <translation>Nearby</translation>
    </message>
</context>
</TS>
