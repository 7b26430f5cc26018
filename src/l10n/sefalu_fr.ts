<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="fr_FR">
<context>
    <name>AccueilScreen</name>
    <message>
        <source>Verset copié</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changer de thème</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir ce document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parcourir la Bible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ancien
Testament</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nouveau
Testament</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&apos;Ancien Testament n&apos;est pas encore disponible en %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accueil</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AfficheChapitre</name>
    <message>
        <source>Chapitre précédent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continuer la lecture — chapitre suivant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 n&apos;est pas disponible en %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verset %1 : %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AnalyseReference</name>
    <message numerus="yes">
        <source>%1 n&apos;a que %n chapitre(s).</source>
        <translation>
            <numerusform>%1 n&apos;a que %n chapitre.</numerusform>
            <numerusform>%1 n&apos;a que %n chapitres.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AppDrawer</name>
    <message>
        <source>Traités &amp; Livres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF à lire ou partager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Téléchargement audio hors-ligne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Télécharger un livre entier pour l&apos;écouter sans connexion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir WhatsApp sur cet appareil.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n jour(s) de suite</source>
        <translation>
            <numerusform>%n jour de suite</numerusform>
            <numerusform>%n jours de suite</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n chapitre(s) lu(s)</source>
        <translation>
            <numerusform>%n chapitre lu</numerusform>
            <numerusform>%n chapitres lus</numerusform>
        </translation>
    </message>
    <message>
        <source>Mode sombre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rappel quotidien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Langue par défaut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Langue de la Bible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Langue de la Bible : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&apos;Ancien Testament n&apos;est pas encore disponible en %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autres bibles disponibles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nous contacter (WhatsApp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heure du rappel quotidien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 jour de suite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 chapitre lu</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BanniereTraite</name>
    <message>
        <source>Découvrez un traité</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voir tout</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BarreSelectionVersets</name>
    <message>
        <source>Annuler la sélection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Partager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surligner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retirer des favoris</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajouter aux favoris</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BarreTitre</name>
    <message>
        <source>Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retour</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BibleProvider</name>
    <message>
        <source>Impossible d&apos;ouvrir la Bible : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible de changer de langue : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible de charger le chapitre : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible de surligner le verset : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible de retirer le surlignage : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible de charger le verset du jour : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible de modifier les favoris : %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BiblesDisponiblesScreen</name>
    <message>
        <source>Autres bibles disponibles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nouveau Testament seul</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Télécharger %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Télécharger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annuler le téléchargement de %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annuler le téléchargement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Mo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BlocProgression</name>
    <message numerus="yes">
        <source>Ta progression : %n chapitre(s) lu(s)</source>
        <translation>
            <numerusform>Ta progression : %n chapitre lu</numerusform>
            <numerusform>Ta progression : %n chapitres lus</numerusform>
        </translation>
    </message>
    <message>
        <source>+1 chapitre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+5 chapitres</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BoutonAudio</name>
    <message>
        <source>Téléchargement de l&apos;audio...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Préparation de l&apos;audio...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Écouter ce chapitre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lecture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pas d&apos;audio pour ce chapitre</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalendrierLecture</name>
    <message>
        <source>Jours de lecture des quatre dernières semaines</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CarteChallenge</name>
    <message>
        <source>Supprimer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>En cours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>À venir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CarteChapitreDuJour</name>
    <message>
        <source>Chapitre du jour — appuie pour lire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marquer comme lu</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CarteLivreAudio</name>
    <message>
        <source>Téléchargement... chapitre %1/%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Livre téléchargé</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1/%n chapitre(s) téléchargé(s)</source>
        <translation>
            <numerusform>%1/%n chapitre téléchargé</numerusform>
            <numerusform>%1/%n chapitres téléchargés</numerusform>
        </translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Télécharger ce livre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pas d&apos;audio pour ce livre</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n chapitre(s) · %1 Mo</source>
        <translation>
            <numerusform>%n chapitre · %1 Mo</numerusform>
            <numerusform>%n chapitres · %1 Mo</numerusform>
        </translation>
    </message>
    <message>
        <source>Reste %1 Mo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Mo à télécharger</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CarteProgression</name>
    <message>
        <source>%1 %
lus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Série de lecture en cours</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n chapitre(s) lu(s) en tout</source>
        <translation>
            <numerusform>%n chapitre lu en tout</numerusform>
            <numerusform>%n chapitres lus en tout</numerusform>
        </translation>
    </message>
    <message>
        <source>Plan terminé</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n chapitre(s) de retard</source>
        <translation>
            <numerusform>%n chapitre de retard</numerusform>
            <numerusform>%n chapitres de retard</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n chapitre(s) d&apos;avance</source>
        <translation>
            <numerusform>%n chapitre d&apos;avance</numerusform>
            <numerusform>%n chapitres d&apos;avance</numerusform>
        </translation>
    </message>
    <message>
        <source>Dans les temps</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n jour(s)</source>
        <translation>
            <numerusform>%n jour</numerusform>
            <numerusform>%n jours</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CarteVersetDuJour</name>
    <message>
        <source>Verset du jour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Partager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retirer des favoris</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajouter aux favoris</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pas de verset du jour dans cette Bible aujourd&apos;hui.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChallengeDetailScreen</name>
    <message>
        <source>Partager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n jour(s) restant(s)</source>
        <translation>
            <numerusform>%n jour restant</numerusform>
            <numerusform>%n jours restants</numerusform>
        </translation>
    </message>
    <message>
        <source>Rejoindre le challenge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Classement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aucun participant pour l’instant.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lecteur</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChallengeListScreen</name>
    <message>
        <source>Challenges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synchroniser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nouveau challenge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>« %1 » sera retiré de la liste (et supprimé côté serveur à la prochaine synchronisation). Cette action est irréversible.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChallengeProvider</name>
    <message>
        <source>Aucun challenge pour l&apos;instant. Crée le premier avec le bouton +.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible de créer le challenge : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible de charger les challenges : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pas de synchronisation pour l&apos;instant : les challenges enregistrés ici restent affichés.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible de rejoindre le challenge : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer ta progression : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible de supprimer le challenge : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer ton pseudo : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible de lire le challenge : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rejoins-moi sur le défi &quot;%1&quot; dans Sefalu ! %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Défi biblique — %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChampDate</name>
    <message>
        <source>%1 : %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChoixSurlignageSheet</name>
    <message>
        <source>Retirer le surlignage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surligner le verset %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Surligner %n verset(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CreerChallengeScreen</name>
    <message>
        <source>La date de fin doit être après la date de début.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nouveau challenge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ex. : Lire les Psaumes en 30 jours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Titre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le titre est obligatoire.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description (optionnelle)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Début</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Créer le challenge</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CreerPlanScreen</name>
    <message>
        <source>Nom requis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Durée invalide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sélectionne au moins un livre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nouveau plan de lecture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nom du plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ex. : Nouveau Testament en 90 jours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Durée (jours)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan personnalisé (sélection de livres)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sélectionner les livres</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Total : %n chapitre(s)</source>
        <translation>
            <numerusform>Total : %n chapitre</numerusform>
            <numerusform>Total : %n chapitres</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n chapitre(s)</source>
        <translation>
            <numerusform>%n chapitre</numerusform>
            <numerusform>%n chapitres</numerusform>
        </translation>
    </message>
    <message>
        <source>Créer le plan</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogueMiseAJour</name>
    <message>
        <source>Impossible d&apos;ouvrir la page de mise à jour.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialoguePseudo</name>
    <message>
        <source>Choisis ton pseudo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ce nom sera visible par les autres participants dans le classement du challenge.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ex : Paulo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1/24</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirmer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogueSuppressionChallenge</name>
    <message>
        <source>Supprimer ce challenge ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EcranProvisoire</name>
    <message>
        <source>Cet écran arrive bientôt.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EtatRecherche</name>
    <message>
        <source>La recherche a échoué : %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FavorisChapitre</name>
    <message>
        <source>Impossible de modifier les favoris : %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FavorisScreen</name>
    <message>
        <source>Mes favoris</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aucun favori pour l&apos;instant.
Appuie sur le cœur du verset du jour pour l&apos;enregistrer ici.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LanguesBibliqueProvider</name>
    <message>
        <source>Tu es déjà à jour.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Téléchargement annulé</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Échec du téléchargement de &quot;%1&quot;. %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LectureScreen</name>
    <message>
        <source>Lecture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taille et police</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changer la langue de la Bible</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n verset(s) copié(s)</source>
        <translation>
            <numerusform>Verset copié</numerusform>
            <numerusform>%n versets copiés</numerusform>
        </translation>
    </message>
    <message>
        <source>Surligner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retirer des favoris</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajouter aux favoris</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Partager</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ListeFavoris</name>
    <message>
        <source>Impossible de supprimer le favori : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le favori : %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ListePlans</name>
    <message>
        <source>Plans de lecture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>🎉 Plan terminé !</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>%1 %2 — Sefalu</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainNavigationScreen</name>
    <message>
        <source>Accueil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lecture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recherche</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MenuEdition</name>
    <message>
        <source>Couper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tout sélectionner</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageLecteur</name>
    <message>
        <source>Cette Bible n&apos;est pas installée sur cet ordinateur.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cette Bible ne peut pas être ouverte. Téléchargez-la à nouveau.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cette Bible est endommagée. Téléchargez-la à nouveau.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Un fichier de Sefalu ne peut pas être lu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le serveur ne répond pas. Vérifiez votre connexion Internet et réessayez.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le téléchargement a été interrompu. Réessayez.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le serveur n&apos;a pas pu répondre. Réessayez plus tard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espace disque insuffisant.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Un fichier de Sefalu est en lecture seule.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La clé de cette installation ne correspond pas à ses Bibles. Réinstallez Sefalu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opération annulée.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Une erreur inattendue s&apos;est produite.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan introuvable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ce dossier ne contient pas de copie de Sefalu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cette copie est endommagée ou incomplète : rien n&apos;a été installé depuis ce fichier.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cette Bible a été chiffrée pour une autre installation de Sefalu : elle ne peut pas être installée ici.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MiniLecteurAudio</name>
    <message>
        <source>Téléchargement de l&apos;audio...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio indisponible pour ce chapitre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mettre l&apos;audio en pause</source>
        <extracomment>The mini player's button while the chapter's audio plays: pauses it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Écouter le chapitre</source>
        <extracomment>The mini player's button while the chapter's audio is paused: plays it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position dans l&apos;audio du chapitre</source>
        <extracomment>The mini player's slider: where the audio is in the chapter.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vitesse de lecture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minuterie de sommeil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrêt à la fin du chapitre</source>
        <extracomment>Under the audio's slider: the sleep timer stops playback when the chapter ends.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Arrêt dans %n minute(s)</source>
        <extracomment>Under the audio's slider: the sleep timer stops playback in this many minutes.</extracomment>
        <translation>
            <numerusform>Arrêt dans %n minute</numerusform>
            <numerusform>Arrêt dans %n minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>Désactivée</source>
        <extracomment>Sleep timer menu: no timer (feminine, agreeing with &quot;minuterie&quot;).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fin du chapitre</source>
        <extracomment>Sleep timer menu: stop playback when the chapter ends.</extracomment>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pas d&apos;audio pour ce chapitre</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MiseAJourProvider</name>
    <message>
        <source>Une vérification des mises à jour est déjà en cours.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aucune mise à jour à télécharger.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La mise à jour est déjà en cours de téléchargement.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModificationPlanDialog</name>
    <message>
        <source>Modifier le plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Durée (jours)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametresScreen</name>
    <message>
        <source>Paramètres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Langue de la Bible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autres bibles disponibles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contenu hors-ligne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mes favoris</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Téléchargement audio hors-ligne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Télécharger un livre entier pour l&apos;écouter sans connexion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode sombre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Langue par défaut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heure du rappel quotidien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heure du rappel quotidien : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sefalu — version %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanDetailScreen</name>
    <message>
        <source>Ouvrir ce chapitre</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanLectureProvider</name>
    <message>
        <source>Impossible de créer le plan : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible de modifier le plan : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible de supprimer le plan : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible de charger les plans : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible de marquer le chapitre : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer ce jour : %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanTab</name>
    <message>
        <source>Actif</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1% • %2/%n chapitre(s)</source>
        <translation>
            <numerusform>%1% • %2/%n chapitre</numerusform>
            <numerusform>%1% • %2/%n chapitres</numerusform>
        </translation>
    </message>
    <message>
        <source>En retard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Échéance dépassée (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fin prévue le %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlansScreen</name>
    <message>
        <source>Aucun plan pour le moment.
Appuie sur + pour en créer un.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nouveau plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plans</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RaccourcisClavierSheet</name>
    <message>
        <source>Raccourcis clavier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>↑ ↓ · Page ↑ · Page ↓ · Espace</source>
        <extracomment>The keys that scroll the chapter, joined by &quot;·&quot;, as printed on the keyboard.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Faire défiler le chapitre ; en fin de chapitre, Page ↓ ou Espace passe au suivant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chapitre précédent ou suivant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Début · Fin</source>
        <extracomment>The Home and End keys, joined by &quot;·&quot;, as printed on the keyboard.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Début ou fin du chapitre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sélectionner tous les versets du chapitre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copier les versets sélectionnés</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Échap · Alt+← · Retour arrière</source>
        <extracomment>The Escape, Alt+Left arrow and Backspace keys, joined by &quot;·&quot;, as printed on the keyboard.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revenir en arrière</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changer d&apos;onglet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rechercher</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Agrandir, réduire ou rétablir le texte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plein écran</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cette liste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RechercheScreen</name>
    <message>
        <source>Recherche</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ancien Testament</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nouveau Testament</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rechercher un mot...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Livre</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n résultat(s)</source>
        <translation>
            <numerusform>%n résultat</numerusform>
            <numerusform>%n résultats</numerusform>
        </translation>
    </message>
    <message>
        <source>Tape un mot pour commencer la recherche.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aucun résultat pour &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page précédente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page suivante</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page %1 / %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignorer les accents</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReglagesAffichageSheet</name>
    <message>
        <source>Affichage du texte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aperçu du verset — texte de lecture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taille du texte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Police</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RessourcesScreen</name>
    <message>
        <source>Impossible d&apos;ouvrir ce document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Traités &amp; Livres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actualiser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aucune ressource disponible pour le moment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Traités</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Livres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible de garder ce document hors ligne : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gardé hors ligne · %1 ko</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gardé hors ligne · %1 Mo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ne plus garder hors ligne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Garder hors ligne</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SectionMiseAJour</name>
    <message>
        <source>Tu es déjà à jour.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nouvelle version d&apos;app disponible : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nouveau contenu disponible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mise à jour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vérifier les mises à jour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Télécharger la mise à jour</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SectionTestament</name>
    <message numerus="yes">
        <source>%n chapitre(s)</source>
        <translation>
            <numerusform>%n chapitre</numerusform>
            <numerusform>%n chapitres</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SelecteurChapitres</name>
    <message>
        <source>Chapitre %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelecteurDate</name>
    <message>
        <source>Annuler</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelecteurHeure</name>
    <message>
        <source>Heures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelecteurLangueBiblique</name>
    <message>
        <source>Langue de la Bible : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Télécharger %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Mo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelecteurLivres</name>
    <message>
        <source>Ancien Testament</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nouveau Testament</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&apos;Ancien Testament n&apos;est pas encore disponible en %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le Nouveau Testament n&apos;est pas disponible en %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShareDialog</name>
    <message>
        <source>Partager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir la messagerie sur cet appareil.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SuppressionPlanDialog</name>
    <message>
        <source>Supprimer ce plan ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>« %1 » et toute sa progression seront définitivement supprimés.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TelechargementsScreen</name>
    <message>
        <source>Tous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ancien Testament</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nouveau Testament</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Téléchargement audio hors-ligne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Réinitialiser les filtres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Langue à télécharger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rechercher un livre (ex: Psaumes)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Livre</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n livre(s) correspondant(s)</source>
        <translation>
            <numerusform>%n livre correspondant</numerusform>
            <numerusform>%n livres correspondants</numerusform>
        </translation>
    </message>
    <message>
        <source>Aucun livre ne correspond à vos critères.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supprimer l&apos;audio ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supprimer l&apos;audio téléchargé de %1 ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VueEtatChargement</name>
    <message>
        <source>Réessayer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageDonnees</name>
    <message numerus="yes">
        <source>%n favori(s)</source>
        <translation>
            <numerusform>%n favori</numerusform>
            <numerusform>%n favoris</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n surlignage(s)</source>
        <translation>
            <numerusform>%n surlignage</numerusform>
            <numerusform>%n surlignages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n plan(s) de lecture</source>
        <translation>
            <numerusform>%n plan de lecture</numerusform>
            <numerusform>%n plans de lecture</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DonneesPersonnellesProvider</name>
    <message numerus="yes">
        <source>%n surlignage(s)</source>
        <translation>
            <numerusform>%n surlignage</numerusform>
            <numerusform>%n surlignages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n favori(s)</source>
        <translation>
            <numerusform>%n favori</numerusform>
            <numerusform>%n favoris</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n plan(s) importé(s)</source>
        <translation>
            <numerusform>%n plan importé</numerusform>
            <numerusform>%n plans importés</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SectionPartage</name>
    <message numerus="yes">
        <source>%n lecteur(s) en train de télécharger</source>
        <translation>
            <numerusform>%n lecteur en train de télécharger</numerusform>
            <numerusform>%n lecteurs en train de télécharger</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Déjà servi : %n fichier(s), %1</source>
        <translation>
            <numerusform>Déjà servi : %n fichier, %1</numerusform>
            <numerusform>Déjà servi : %n fichiers, %1</numerusform>
        </translation>
    </message>
</context>
</TS>
