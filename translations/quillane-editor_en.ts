<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja_JP">
<context>
    <name>Finding</name>
    <message>
        <source>制限時間がありません。プレイヤーはいつまでも待てます。秒数を設定してください。</source>
        <translation>The stage has no time limit: a player can wait for ever. Set a time in seconds.</translation>
    </message>
    <message>
        <source>作者名がありません。作者名の欄に名前を書いてください。</source>
        <translation>No designer&apos;s name: write yours in the designer field.</translation>
    </message>
    <message>
        <source>コメントがありません。コメントの欄にプレイヤーへのヒントを書いてください。</source>
        <translation>No comment: write a hint for the player in the comment field.</translation>
    </message>
    <message>
        <source>枠のマス %1 に%2があります。枠は表示されません。消してください。</source>
        <translation>The border cell %1 holds %2, which the field never shows. Clear it.</translation>
    </message>
    <message>
        <source>スタートの矢印がありません。キャラクターは (1, 1) から始まり、そこに矢印がなければ歩きません。スタートの矢印を置いてください。</source>
        <translation>No start arrow: the creature starts at (1, 1) and walks only if an arrow there sends it. Place a start arrow.</translation>
    </message>
    <message>
        <source>スタートの矢印が%1個あります。使われるのは列の順で最後の %2 だけです。ほかを消してください。</source>
        <translation>%1 start arrows: only the last in column order, at %2, is used. Remove the others.</translation>
    </message>
    <message>
        <source>ゴールがありません。このステージはクリアできません。ゴールを置いてください。</source>
        <translation>No goal: the stage cannot be cleared. Place a goal.</translation>
    </message>
    <message>
        <source>ゴールが%1個あります(2つ目は %2)。1つにしてください。</source>
        <translation>%1 goals (a second at %2): keep one.</translation>
    </message>
    <message>
        <source>%2が%1個あります(2つ目は %3)。キャラクターが取るのは1つだけです。1つにしてください。</source>
        <translation>%1 %2 panels (a second at %3): the creature takes only one, the others stay. Keep one.</translation>
    </message>
    <message>
        <source>%1がありません。ゴールは4つのシンボルがそろうまで開きません。%1を置いてください。</source>
        <translation>No %1: the goal opens only when all four symbols are held. Place a %1.</translation>
    </message>
    <message>
        <source>ファイルの敵の数は%1です。参加するのは最初の10体だけです。</source>
        <translation>The file counts %1 enemies: only the first 10 take part.</translation>
    </message>
    <message>
        <source>%1 の敵は種類%2で、絵がありません。緑・黄・赤のどれかにしてください。</source>
        <translation>The enemy at %1 is of kind %2, which has no picture: make it green, yellow or red.</translation>
    </message>
    <message>
        <source>%1がフィールドの外 %2 から始まります。フィールドの中に動かしてください。</source>
        <translation>The %1 starts outside the field, at %2: move it onto the field.</translation>
    </message>
    <message>
        <source>%2 の%1は、入るたびに回る%3の上にいます。READYの間に何度も回してしまいます。敵を別のパネルに動かしてください。</source>
        <translation>The %1 at %2 stands on a %3, which turns each time it is entered: the enemy turns it again and again while READY is shown. Move the enemy to another panel.</translation>
    </message>
    <message>
        <source>%2 の%1は%3の上にいます。READYの間に矢印を何度も反転させてしまいます。敵を別のパネルに動かしてください。</source>
        <translation>The %1 at %2 stands on a %3: it reverses the arrows again and again while READY is shown. Move the enemy to another panel.</translation>
    </message>
    <message>
        <source>%2 の%1は%3の上にいて、すぐに食べてしまいます。敵かアイテムを動かしてください。</source>
        <translation>The %1 at %2 stands on a %3 and eats it at once. Move the enemy or the item.</translation>
    </message>
    <message>
        <source>%2 の%1は、スタートから1秒以内にキャラクターを捕まえます。スタート %3 から離してください。</source>
        <translation>The %1 at %2 catches the creature within a second of the start: move it further from the start at %3.</translation>
    </message>
    <message>
        <source>%1 にはコード%2があり、絵がありません(水色ガラスに見えます)。パレットのパネルで塗ってください。</source>
        <translation>%1 holds code %2, which has no picture (it shows as cyan glass). Paint a panel from the palette there.</translation>
    </message>
    <message>
        <source>(1, 1) の%1は、ステージの始めにすべてのキャラクターに働きます(一瞬みんながそのマスにいるため)。別のマスに動かしてください。</source>
        <translation>The %1 at (1, 1) acts on every creature when the stage starts, as they all stand on that cell for a moment. Move it to another cell.</translation>
    </message>
    <message>
        <source>キャラクターはスタートから、回せる矢印に出会う前に %2 の%1に落ちます。矢印で道を変えるか、穴を動かしてください。</source>
        <translation>From the start the creature walks straight into the %1 at %2 before it meets an arrow you can turn. Turn its path with an arrow or move the pit.</translation>
    </message>
    <message>
        <source>キャラクターはスタートから、回せる矢印に出会う前に %1 の先でフィールドの外に出ます。道に回せる矢印を置いてください。</source>
        <translation>From the start the creature walks off the field past %1 before it meets an arrow you can turn. Put a turnable arrow on its way.</translation>
    </message>
    <message>
        <source>キャラクターはスタートから固定の矢印の上を回り続け(%1 を通ります)、回せる矢印に出会いません。どれかを回せる矢印にしてください。</source>
        <translation>From the start the creature goes round and round on fixed arrows (through %1) and never meets an arrow you can turn. Make one of them turnable.</translation>
    </message>
    <message>
        <source>%2 の%1には、矢印をどう向けてもスタートから行けません。道を作ってください。</source>
        <translation>The %1 at %2 cannot be reached from the start whichever way the arrows face. Open a way to it.</translation>
    </message>
</context>
<context>
    <name>Palette</name>
    <message>
        <source>葉</source>
        <translation>Leaf</translation>
    </message>
    <message>
        <source>ゴール</source>
        <translation>Goal</translation>
    </message>
    <message>
        <source>敵</source>
        <translation>Enemies</translation>
    </message>
    <message>
        <source>緑の敵</source>
        <translation>Green enemy</translation>
    </message>
    <message>
        <source>黄の敵</source>
        <translation>Yellow enemy</translation>
    </message>
    <message>
        <source>赤の敵</source>
        <translation>Red enemy</translation>
    </message>
    <message>
        <source>水色ガラス</source>
        <translation>Cyan glass</translation>
    </message>
    <message>
        <source>青い穴</source>
        <translation>Blue pit</translation>
    </message>
    <message>
        <source>青い穴(影)</source>
        <translation>Blue pit (shaded)</translation>
    </message>
    <message>
        <source>白タイル1</source>
        <translation>White tile 1</translation>
    </message>
    <message>
        <source>白タイル2</source>
        <translation>White tile 2</translation>
    </message>
    <message>
        <source>無地</source>
        <translation>Blank</translation>
    </message>
    <message>
        <source>花</source>
        <translation>Blossom</translation>
    </message>
    <message>
        <source>白鳥</source>
        <translation>Swan</translation>
    </message>
    <message>
        <source>波</source>
        <translation>Waves</translation>
    </message>
    <message>
        <source>三日月</source>
        <translation>Crescent</translation>
    </message>
    <message>
        <source>灰色の板</source>
        <translation>Grey plate</translation>
    </message>
    <message>
        <source>緑の穴</source>
        <translation>Green pit</translation>
    </message>
    <message>
        <source>緑の穴(影)</source>
        <translation>Green pit (shaded)</translation>
    </message>
    <message>
        <source>白タイル3</source>
        <translation>White tile 3</translation>
    </message>
    <message>
        <source>白タイル4</source>
        <translation>White tile 4</translation>
    </message>
    <message>
        <source>遅い!!!</source>
        <translation>Slow !!!</translation>
    </message>
    <message>
        <source>遅い!!</source>
        <translation>Slow !!</translation>
    </message>
    <message>
        <source>遅い!</source>
        <translation>Slow !</translation>
    </message>
    <message>
        <source>速い!</source>
        <translation>Fast !</translation>
    </message>
    <message>
        <source>速い!!</source>
        <translation>Fast !!</translation>
    </message>
    <message>
        <source>速い!!!</source>
        <translation>Fast !!!</translation>
    </message>
    <message>
        <source>黄のつぼ</source>
        <translation>Yellow jar</translation>
    </message>
    <message>
        <source>緑のつぼ</source>
        <translation>Green jar</translation>
    </message>
    <message>
        <source>赤のつぼ</source>
        <translation>Red jar</translation>
    </message>
    <message>
        <source>灰色ガラス</source>
        <translation>Grey glass</translation>
    </message>
    <message>
        <source>赤い穴</source>
        <translation>Red pit</translation>
    </message>
    <message>
        <source>赤い穴(影)</source>
        <translation>Red pit (shaded)</translation>
    </message>
    <message>
        <source>白タイル5</source>
        <translation>White tile 5</translation>
    </message>
    <message>
        <source>白タイル6</source>
        <translation>White tile 6</translation>
    </message>
    <message>
        <source>水色の反転</source>
        <translation>Cyan reverse</translation>
    </message>
    <message>
        <source>赤の反転</source>
        <translation>Red reverse</translation>
    </message>
    <message>
        <source>緑の反転</source>
        <translation>Green reverse</translation>
    </message>
    <message>
        <source>灰色の反転</source>
        <translation>Grey reverse</translation>
    </message>
    <message>
        <source>黄の反転</source>
        <translation>Yellow reverse</translation>
    </message>
    <message>
        <source>無地2</source>
        <translation>Blank 2</translation>
    </message>
    <message>
        <source>ハート</source>
        <translation>Heart</translation>
    </message>
    <message>
        <source>音符</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>笑顔</source>
        <translation>Smile</translation>
    </message>
    <message>
        <source>泣き顔</source>
        <translation>Tears</translation>
    </message>
    <message>
        <source>黒</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>空</source>
        <translation>Empty</translation>
    </message>
    <message>
        <source>コード %1</source>
        <translation>Code %1</translation>
    </message>
    <message>
        <source>水色上</source>
        <translation>Cyan up</translation>
    </message>
    <message>
        <source>水色左</source>
        <translation>Cyan left</translation>
    </message>
    <message>
        <source>水色下</source>
        <translation>Cyan down</translation>
    </message>
    <message>
        <source>水色右</source>
        <translation>Cyan right</translation>
    </message>
    <message>
        <source>灰色上</source>
        <translation>Grey up</translation>
    </message>
    <message>
        <source>灰色左</source>
        <translation>Grey left</translation>
    </message>
    <message>
        <source>灰色下</source>
        <translation>Grey down</translation>
    </message>
    <message>
        <source>灰色右</source>
        <translation>Grey right</translation>
    </message>
    <message>
        <source>スタート上</source>
        <translation>Start up</translation>
    </message>
    <message>
        <source>スタート左</source>
        <translation>Start left</translation>
    </message>
    <message>
        <source>スタート下</source>
        <translation>Start down</translation>
    </message>
    <message>
        <source>スタート右</source>
        <translation>Start right</translation>
    </message>
    <message>
        <source>赤上</source>
        <translation>Red up</translation>
    </message>
    <message>
        <source>赤左</source>
        <translation>Red left</translation>
    </message>
    <message>
        <source>赤下</source>
        <translation>Red down</translation>
    </message>
    <message>
        <source>赤右</source>
        <translation>Red right</translation>
    </message>
    <message>
        <source>赤枠上</source>
        <translation>Red framed up</translation>
    </message>
    <message>
        <source>赤枠左</source>
        <translation>Red framed left</translation>
    </message>
    <message>
        <source>赤枠下</source>
        <translation>Red framed down</translation>
    </message>
    <message>
        <source>赤枠右</source>
        <translation>Red framed right</translation>
    </message>
    <message>
        <source>緑上</source>
        <translation>Green up</translation>
    </message>
    <message>
        <source>緑左</source>
        <translation>Green left</translation>
    </message>
    <message>
        <source>緑下</source>
        <translation>Green down</translation>
    </message>
    <message>
        <source>緑右</source>
        <translation>Green right</translation>
    </message>
    <message>
        <source>緑枠上</source>
        <translation>Green framed up</translation>
    </message>
    <message>
        <source>緑枠左</source>
        <translation>Green framed left</translation>
    </message>
    <message>
        <source>緑枠下</source>
        <translation>Green framed down</translation>
    </message>
    <message>
        <source>緑枠右</source>
        <translation>Green framed right</translation>
    </message>
    <message>
        <source>床</source>
        <translation>Floors</translation>
    </message>
    <message>
        <source>矢印</source>
        <translation>Arrows</translation>
    </message>
    <message>
        <source>穴</source>
        <translation>Pits</translation>
    </message>
    <message>
        <source>集めるもの</source>
        <translation>Things to collect</translation>
    </message>
    <message>
        <source>速さのパネル</source>
        <translation>Speed panels</translation>
    </message>
    <message>
        <source>反転パネル</source>
        <translation>Reverse panels</translation>
    </message>
    <message>
        <source>ただの床です。キャラクターはまっすぐ通り過ぎます。</source>
        <translation>Plain floor. The creature walks straight over it.</translation>
    </message>
    <message>
        <source>ただの床です。シンボル・つぼ・葉っぱは取られると最初のパネルになります。</source>
        <translation>Plain floor. Symbols, jars and leaves turn into the first of them once they are taken.</translation>
    </message>
    <message>
        <source>絵のついた床です。キャラクターはまっすぐ通り過ぎます。</source>
        <translation>Floor with a picture on it. The creature walks straight over it.</translation>
    </message>
    <message>
        <source>キャラクターのスタート位置と歩き出す向きです。回せません。</source>
        <translation>Where the creature starts and the way it sets off. It cannot be turned.</translation>
    </message>
    <message>
        <source>クリックで回せます。左クリックで左回り、右クリックで右回り。</source>
        <translation>Turned by clicks: left click anticlockwise, right click clockwise.</translation>
    </message>
    <message>
        <source>固定されていて、クリックでは回りません。灰色か黄色の R パネルだけが向きを反対にできます。</source>
        <translation>Fixed: clicks do not turn it. Only a grey or yellow R panel can reverse it.</translation>
    </message>
    <message>
        <source>キャラクターが乗るたびに左回りに90度回ります。クリックでも回せます。</source>
        <translation>Turns a quarter anticlockwise each time a creature enters it. Clicks turn it too.</translation>
    </message>
    <message>
        <source>キャラクターが乗るたびに右回りに90度回ります。クリックでも回せます。</source>
        <translation>Turns a quarter clockwise each time a creature enters it. Clicks turn it too.</translation>
    </message>
    <message>
        <source>キャラクターが乗ると回りますが、クリックでは回らず、R パネルでも反対になりません。</source>
        <translation>Turns when a creature enters it, but clicks do not turn it and R panels never reverse it.</translation>
    </message>
    <message>
        <source>入ったキャラクターを飲みこみます。</source>
        <translation>Swallows any creature that walks in.</translation>
    </message>
    <message>
        <source>1000点。4つそろうまでゴールは開きません。</source>
        <translation>1000 points. The goal opens only when all four are taken.</translation>
    </message>
    <message>
        <source>4つのシンボルを持ってたどり着くとステージクリアです。</source>
        <translation>Reached with the four symbols, the stage is cleared.</translation>
    </message>
    <message>
        <source>1000点。取ったキャラクターの速さが変わり、敵はつぼの色になります。</source>
        <translation>1000 points. It changes the speed of the creature that takes it; an enemy takes the jar&apos;s colour.</translation>
    </message>
    <message>
        <source>5000点。葉っぱを取った敵は消えます。</source>
        <translation>5000 points. An enemy that takes it is gone.</translation>
    </message>
    <message>
        <source>キャラクターを遅くします。</source>
        <translation>Slows a creature down.</translation>
    </message>
    <message>
        <source>キャラクターを速くします。</source>
        <translation>Speeds a creature up.</translation>
    </message>
    <message>
        <source>フィールドにある同じ色の矢印をすべて反対向きにします。</source>
        <translation>Reverses every arrow of its colour on the field.</translation>
    </message>
</context>
<context>
    <name>PanelKind</name>
    <message>
        <source>床</source>
        <translation>Floors</translation>
    </message>
    <message>
        <source>無地</source>
        <translation>Blank panels</translation>
    </message>
    <message>
        <source>スタートの矢印</source>
        <translation>Start arrows</translation>
    </message>
    <message>
        <source>水色の矢印</source>
        <translation>Cyan arrows</translation>
    </message>
    <message>
        <source>灰色の矢印</source>
        <translation>Grey arrows</translation>
    </message>
    <message>
        <source>赤の矢印</source>
        <translation>Red arrows</translation>
    </message>
    <message>
        <source>緑の矢印</source>
        <translation>Green arrows</translation>
    </message>
    <message>
        <source>赤枠の矢印</source>
        <translation>Red framed arrows</translation>
    </message>
    <message>
        <source>緑枠の矢印</source>
        <translation>Green framed arrows</translation>
    </message>
    <message>
        <source>青い穴</source>
        <translation>Blue pits</translation>
    </message>
    <message>
        <source>緑の穴</source>
        <translation>Green pits</translation>
    </message>
    <message>
        <source>赤い穴</source>
        <translation>Red pits</translation>
    </message>
    <message>
        <source>シンボル</source>
        <translation>Symbols</translation>
    </message>
    <message>
        <source>ゴール</source>
        <translation>Goal</translation>
    </message>
    <message>
        <source>つぼ</source>
        <translation>Jars</translation>
    </message>
    <message>
        <source>葉</source>
        <translation>Leaves</translation>
    </message>
    <message>
        <source>遅くするパネル</source>
        <translation>Slow panels</translation>
    </message>
    <message>
        <source>速くするパネル</source>
        <translation>Fast panels</translation>
    </message>
    <message>
        <source>反転パネル</source>
        <translation>Reverse panels</translation>
    </message>
    <message>
        <source>白いタイルと絵</source>
        <translation>White tiles and pictures</translation>
    </message>
    <message>
        <source>看板</source>
        <translation>Banner tiles</translation>
    </message>
    <message>
        <source>絵のないコード</source>
        <translation>Codes without a tile</translation>
    </message>
</context>
<context>
    <name>quillane::editor::EditorWindow</name>
    <message>
        <source>ステージエディタ</source>
        <translation>Stage Editor</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ステージ</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>制限なし</source>
        <translation>No limit</translation>
    </message>
    <message>
        <source>制限時間</source>
        <translation>Time limit</translation>
    </message>
    <message>
        <source>作者</source>
        <translation>Designer</translation>
    </message>
    <message>
        <source>コメント</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>敵 (最大10)</source>
        <translation>Enemies (up to 10)</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Cell</translation>
    </message>
    <message>
        <source>チェック</source>
        <translation>Checks</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新規(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>Quillaneステージファイル (*.qst);;Quillaneリプレイファイル (*.qrp)</source>
        <translation>Quillane stage files (*.qst);;Quillane replay files (*.qrp)</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>証明を保存(&amp;P)...</source>
        <translation>Save &amp;Proof...</translation>
    </message>
    <message>
        <source>Quillaneリプレイファイル (*.qrp)</source>
        <translation>Quillane replay files (*.qrp)</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>ステージ(&amp;S)</source>
        <translation>&amp;Stage</translation>
    </message>
    <message>
        <source>テストプレイ(&amp;T)</source>
        <translation>&amp;Test Play</translation>
    </message>
    <message>
        <source>クリアできるか証明(&amp;P)</source>
        <translation>&amp;Prove Clearable</translation>
    </message>
    <message>
        <source>証明を再生(&amp;W)</source>
        <translation>&amp;Watch Proof</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>%1倍(&amp;%1)</source>
        <translation>&amp;%1x</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>種類 %1</source>
        <translation>Kind %1</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>問題は見つかりません</source>
        <translation>No problems found</translation>
    </message>
    <message>
        <source>無題</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>%1[*] - Quillane ステージエディタ</source>
        <translation>%1[*] - Quillane Stage Editor</translation>
    </message>
    <message>
        <source>敵は10体までです。</source>
        <translation>A stage holds at most ten enemies.</translation>
    </message>
    <message>
        <source>敵を置く</source>
        <translation>Place enemy</translation>
    </message>
    <message>
        <source>敵を動かす</source>
        <translation>Move enemy</translation>
    </message>
    <message>
        <source>パネルを塗る</source>
        <translation>Paint panels</translation>
    </message>
    <message>
        <source>作者名は24バイトまでです (%1バイトになります)。</source>
        <translation>The designer may take 24 bytes (this would take %1).</translation>
    </message>
    <message>
        <source>作者名にコードページ932で表せない文字があります。</source>
        <translation>The designer holds a character that code page 932 cannot write.</translation>
    </message>
    <message>
        <source>作者名</source>
        <translation>Designer</translation>
    </message>
    <message>
        <source>コメントは48バイトまでです (%1バイトになります)。</source>
        <translation>The comment may take 48 bytes (this would take %1).</translation>
    </message>
    <message>
        <source>コメントにコードページ932で表せない文字があります。</source>
        <translation>The comment holds a character that code page 932 cannot write.</translation>
    </message>
    <message>
        <source>敵の種類</source>
        <translation>Enemy kind</translation>
    </message>
    <message>
        <source>敵を消す</source>
        <translation>Remove enemy</translation>
    </message>
    <message>
        <source>ファイルを読み込めません:
%1</source>
        <translation>Cannot read the file:
%1</translation>
    </message>
    <message>
        <source>保存できません:
%1
%2</source>
        <translation>Cannot save:
%1
%2</translation>
    </message>
    <message>
        <source>保存しました: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>証明のリプレイもステージの隣に保存しますか？
%1</source>
        <translation>Save the proof replay beside the stage too?
%1</translation>
    </message>
    <message>
        <source>Quillaneステージファイル (*.qst)</source>
        <translation>Quillane stage files (*.qst)</translation>
    </message>
    <message>
        <source>証明を保存しました: %1</source>
        <translation>Proof saved: %1</translation>
    </message>
    <message>
        <source>ステージは変更されています。保存しますか？</source>
        <translation>The stage has changed. Save it?</translation>
    </message>
    <message>
        <source>クリアしました。このプレイをステージの証明として残しますか？</source>
        <translation>Cleared. Keep this play as the stage&apos;s proof?</translation>
    </message>
    <message>
        <source>証明を残しました (残り %1 秒)</source>
        <translation>Proof kept (%1 s left)</translation>
    </message>
    <message>
        <source>証明を探しています...</source>
        <translation>Looking for a proof...</translation>
    </message>
    <message>
        <source>証明を中止しました</source>
        <translation>Proof cancelled</translation>
    </message>
    <message>
        <source>クリアできます: クリック %1 回, 残り %2 秒</source>
        <translation>Clearable: %1 clicks, %2 s left</translation>
    </message>
    <message>
        <source>証明の間にステージが変わりました。もう一度証明してください</source>
        <translation>The stage changed while it was being proved; prove it again</translation>
    </message>
    <message>
        <source>クリアできる手順が見つかりました。再生しますか？</source>
        <translation>A clearing play was found. Watch it?</translation>
    </message>
    <message>
        <source>もっと探す</source>
        <translation>Search longer</translation>
    </message>
    <message>
        <source>探索の上限を4倍にして、もう一度証明を探します</source>
        <translation>Search for a proof again with four times the budget</translation>
    </message>
    <message>
        <source>クリアできません: %1</source>
        <translation>Cannot be cleared: %1</translation>
    </message>
    <message>
        <source>クリアできる手順はありません: 矢印の向きをすべて試しました (%1 ノード, %2 秒)</source>
        <translation>No clearing play: every way the arrows can face was tried (%1 nodes, %2 s)</translation>
    </message>
    <message>
        <source>探索の上限までに手順は見つかりませんでした (%1 ノード, %2 秒)</source>
        <translation>Not found within the search budget (%1 nodes, %2 s)</translation>
    </message>
    <message>
        <source>左右反転(&amp;M)</source>
        <translation>&amp;Mirror left and right</translation>
    </message>
    <message>
        <source>左右反転</source>
        <translation>Mirror left and right</translation>
    </message>
    <message>
        <source>上下反転(&amp;F)</source>
        <translation>&amp;Flip top and bottom</translation>
    </message>
    <message>
        <source>上下反転</source>
        <translation>Flip top and bottom</translation>
    </message>
    <message>
        <source>180度回転(&amp;R)</source>
        <translation>Tu&amp;rn half round</translation>
    </message>
    <message>
        <source>180度回転</source>
        <translation>Turn half round</translation>
    </message>
    <message>
        <source>ステージをテキストとしてクリップボードにコピーしました</source>
        <translation>The stage is on the clipboard as text</translation>
    </message>
    <message>
        <source>テキストから貼り付け(&amp;V)</source>
        <translation>Paste a stage from text (&amp;V)</translation>
    </message>
    <message>
        <source>貼り付けたテキストはステージではありません (%1)</source>
        <translation>The text pasted is no stage (%1)</translation>
    </message>
    <message>
        <source>テキストから貼り付け</source>
        <translation>Paste from text</translation>
    </message>
    <message>
        <source>テストプレイ中はステージを変えられません。Esc で編集に戻ってください</source>
        <translation>The stage cannot change while it is test played. Press Esc to go back to editing</translation>
    </message>
    <message>
        <source>クリアしましたが、ステージがテストプレイの後に変わったので証明にはなりません</source>
        <translation>Cleared, but the stage changed after the test play began, so the play cannot be its proof</translation>
    </message>
    <message>
        <source>クリアしましたが、最初から再生するとクリアにならないので証明にはなりません</source>
        <translation>Cleared, but played again from the start the play does not clear, so it cannot be the proof</translation>
    </message>
    <message>
        <source>消しゴム</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <source>線を引く</source>
        <translation>Draw a line</translation>
    </message>
    <message>
        <source>四角を描く</source>
        <translation>Draw a rectangle</translation>
    </message>
    <message>
        <source>四角を塗る</source>
        <translation>Draw a filled rectangle</translation>
    </message>
    <message>
        <source>塗りつぶし</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>リプレイファイルは %1 バイトですが、このファイルは %2 バイトです。先頭の %1 バイトを読みました。</source>
        <translation>A replay file is %1 bytes, but this file is %2 bytes. Its first %1 bytes were read.</translation>
    </message>
    <message>
        <source>ステージファイルは %1 バイトですが、このファイルは %2 バイトです。先頭の %1 バイトを読みました。</source>
        <translation>A stage file is %1 bytes, but this file is %2 bytes. Its first %1 bytes were read.</translation>
    </message>
    <message>
        <source>そのまま開く</source>
        <translation>Open as it is</translation>
    </message>
    <message>
        <source>開かない</source>
        <translation>Do not open</translation>
    </message>
    <message>
        <source>範囲内に直して開く</source>
        <translation>Put into range and open</translation>
    </message>
    <message>
        <source>このファイルはステージとして正しくないかもしれません:
%1

%2</source>
        <translation>This file may not be a proper stage:
%1

%2</translation>
    </message>
    <message>
        <source>範囲内に直す</source>
        <translation>Put into range</translation>
    </message>
    <message>
        <source>敵の数が %1 です (10 まで)。</source>
        <translation>The number of enemies is %1 (at most 10).</translation>
    </message>
    <message>
        <source>%1 番目の敵の種類が %2 です (1 から 3 まで)。</source>
        <translation>Enemy %1 is of kind %2 (kinds are 1 to 3).</translation>
    </message>
    <message>
        <source>%1 番目の敵の位置が (%2, %3) です (列は 1 から 11、行は 1 から 10 まで)。</source>
        <translation>Enemy %1 starts at (%2, %3) (columns are 1 to 11, rows 1 to 10).</translation>
    </message>
    <message>
        <source>制限時間が %1 秒です (%2 秒まで)。</source>
        <translation>The time limit is %1 seconds (at most %2).</translation>
    </message>
    <message>
        <source>ステージの隣の証明 %1 は、変わる前のステージのもので、いまのステージの証明になりません。どうしますか？</source>
        <translation>The proof beside the stage, %1, was made for the stage before it changed and does not prove it now. What should be done with it?</translation>
    </message>
    <message>
        <source>名前を変える</source>
        <translation>Rename it</translation>
    </message>
    <message>
        <source>削除する</source>
        <translation>Delete it</translation>
    </message>
    <message>
        <source>そのままにする</source>
        <translation>Leave it</translation>
    </message>
    <message>
        <source>名前を変えられません:
%1</source>
        <translation>Cannot rename:
%1</translation>
    </message>
    <message>
        <source>古い証明の名前を変えました: %1</source>
        <translation>The old proof was renamed: %1</translation>
    </message>
    <message>
        <source>削除できません:
%1</source>
        <translation>Cannot delete:
%1</translation>
    </message>
    <message>
        <source>古い証明を削除しました: %1</source>
        <translation>The old proof was deleted: %1</translation>
    </message>
    <message>
        <source>%1 × %2 マスをコピーしました</source>
        <translation>Copied %1 × %2 cells</translation>
    </message>
    <message>
        <source>切り取り</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>貼り付けたテキストはマスの並びではありません (%1)</source>
        <translation>The pasted text is no rows of cells (%1)</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>敵は10体までです。貼り付けた敵のうち %1 体は置けませんでした。</source>
        <translation>At most ten enemies: %1 of the pasted enemies could not be placed.</translation>
    </message>
    <message>
        <source>右に90度回転</source>
        <translation>Quarter turn clockwise</translation>
    </message>
    <message>
        <source>左に90度回転</source>
        <translation>Quarter turn anticlockwise</translation>
    </message>
    <message>
        <source>マウスの下のマス: (列, 行) とパネル。チェックの言葉と同じ数え方です</source>
        <translation>The cell under the mouse: (column, row) and its panel, counted as the checks count</translation>
    </message>
    <message>
        <source>左ボタン: 道具で描く・敵を置いて動かす&#x3000;右ボタン: パネルを拾う・敵を消す&#x3000;Ctrl+ホイール: 拡大</source>
        <translation>Left button: draw with the tool, place and move enemies   Right button: pick up a panel, remove an enemy   Ctrl+wheel: zoom</translation>
    </message>
    <message>
        <source>最近使ったファイル(&amp;R)</source>
        <translation>&amp;Recent Files</translation>
    </message>
    <message>
        <source>切り取り(&amp;T)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>貼り付け(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>すべて選択(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>選択を解除(&amp;D)</source>
        <translation>&amp;Deselect</translation>
    </message>
    <message>
        <source>右に90度回転(&amp;W)</source>
        <translation>Quarter turn clock&amp;wise</translation>
    </message>
    <message>
        <source>左に90度回転(&amp;Q)</source>
        <translation>&amp;Quarter turn anticlockwise</translation>
    </message>
    <message>
        <source>ステージをテキストでコピー(&amp;S)</source>
        <translation>Copy the &amp;stage as text</translation>
    </message>
    <message>
        <source>ツール(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>鉛筆(&amp;P)</source>
        <translation>&amp;Pencil</translation>
    </message>
    <message>
        <source>直線(&amp;L)</source>
        <translation>&amp;Line</translation>
    </message>
    <message>
        <source>四角(&amp;R)</source>
        <translation>&amp;Rectangle</translation>
    </message>
    <message>
        <source>塗った四角(&amp;B)</source>
        <translation>Filled rectangle (&amp;B)</translation>
    </message>
    <message>
        <source>塗りつぶし(&amp;F)</source>
        <translation>&amp;Fill</translation>
    </message>
    <message>
        <source>消しゴム(&amp;E)</source>
        <translation>&amp;Eraser</translation>
    </message>
    <message>
        <source>範囲選択(&amp;S)</source>
        <translation>&amp;Select a region</translation>
    </message>
    <message>
        <source>途中からテストプレイ(&amp;M)</source>
        <translation>Play on from a &amp;moment</translation>
    </message>
    <message>
        <source>グリッドと座標(&amp;G)</source>
        <translation>&amp;Grid and coordinates</translation>
    </message>
    <message>
        <source>ツール</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>途中から遊ぶには、先にテストプレイするか証明を見つけてください</source>
        <translation>To play on from a moment, test play the stage or find its proof first</translation>
    </message>
    <message>
        <source>クリップボードが空です。</source>
        <translation>The clipboard is empty.</translation>
    </message>
    <message>
        <source>コードではありません。コードは QS（ステージ）か QR（リプレイ）で始まります。</source>
        <translation>This is not a code. A code begins with QS (a stage) or QR (a replay).</translation>
    </message>
    <message>
        <source>このエディタでは読めない版のコードです。</source>
        <translation>This code is of a version this editor cannot read.</translation>
    </message>
    <message>
        <source>コードが途中で切れています。</source>
        <translation>The code is cut short.</translation>
    </message>
    <message>
        <source>コードに使われない文字が入っています。</source>
        <translation>The code holds a character that codes do not use.</translation>
    </message>
    <message>
        <source>コードの検査が合いません。文字が変わったか、抜けたか、増えています。</source>
        <translation>The code does not check out: a character was changed, lost or added.</translation>
    </message>
    <message>
        <source>コードのデータが壊れています。</source>
        <translation>The code&apos;s data is damaged.</translation>
    </message>
    <message>
        <source>コードのデータがステージやリプレイになりません。</source>
        <translation>The code&apos;s data makes no stage or replay.</translation>
    </message>
    <message>
        <source>コードにしては長すぎます。</source>
        <translation>This is too long for a code.</translation>
    </message>
    <message>
        <source>ステージのコードをコピーしました（%1 文字）</source>
        <translation>Copied the stage as a code (%1 characters)</translation>
    </message>
    <message>
        <source>貼り付けたコードを読めません: %1</source>
        <translation>The pasted code cannot be read: %1</translation>
    </message>
    <message>
        <source>コードのステージを開きました（リプレイはその証明です）</source>
        <translation>Opened the code&apos;s stage (the replay is its proof)</translation>
    </message>
    <message>
        <source>コードのステージを開きました</source>
        <translation>Opened the code&apos;s stage</translation>
    </message>
    <message>
        <source>ステージのコードをコピー(&amp;O)</source>
        <translation>Copy Stage as C&amp;ode</translation>
    </message>
    <message>
        <source>コードを開く(&amp;K)</source>
        <translation>Open a Code (&amp;K)</translation>
    </message>
    <message>
        <source>パック(&amp;K)</source>
        <translation>Pac&amp;ks</translation>
    </message>
    <message>
        <source>新しいパック(&amp;N)</source>
        <translation>&amp;New Pack</translation>
    </message>
    <message>
        <source>パックのフォルダを開く(&amp;O)...</source>
        <translation>&amp;Open a Pack Folder...</translation>
    </message>
    <message>
        <source>パックファイルを開く(&amp;F)...</source>
        <translation>Open a Pack &amp;File...</translation>
    </message>
    <message>
        <source>パックの画面を表示(&amp;V)</source>
        <translation>Show the Pack &amp;Window</translation>
    </message>
    <message>
        <source>パックのステージ %1 を新しいステージとして開きました</source>
        <translation>Opened stage %1 of the pack as a new stage</translation>
    </message>
</context>
<context>
    <name>quillane::editor::PackView</name>
    <message>
        <source>パックの名前（空ならフォルダの名前）</source>
        <translation>The pack&apos;s name (the folder&apos;s name when empty)</translation>
    </message>
    <message>
        <source>どんなステージが入っているか、一行で</source>
        <translation>What its stages are like, in one line</translation>
    </message>
    <message>
        <source>名前(&amp;N):</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>作者(&amp;A):</source>
        <translation>&amp;Author:</translation>
    </message>
    <message>
        <source>説明(&amp;D):</source>
        <translation>&amp;Description:</translation>
    </message>
    <message>
        <source>保存先:</source>
        <translation>Saved in:</translation>
    </message>
    <message>
        <source>追加(&amp;I)...</source>
        <translation>Add (&amp;I)...</translation>
    </message>
    <message>
        <source>ステージファイル（横に証明のリプレイがあれば一緒に）か、リプレイファイル（そのステージと証明）を最後に加えます</source>
        <translation>Adds stage files at the end (with the proof replay beside each, if there is one), or replay files (their stage with the replay as its proof)</translation>
    </message>
    <message>
        <source>削除(&amp;R)</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>選んだステージをパックから外します（ファイルは消しません）</source>
        <translation>Takes the chosen stages out of the pack (their files stay until you save)</translation>
    </message>
    <message>
        <source>前へ(&amp;B)</source>
        <translation>Earlier (&amp;B)</translation>
    </message>
    <message>
        <source>選んだステージを一つ前に移します（ドラッグでも動かせます）</source>
        <translation>Moves the chosen stage one place earlier (dragging moves it too)</translation>
    </message>
    <message>
        <source>後へ(&amp;F)</source>
        <translation>Later (&amp;F)</translation>
    </message>
    <message>
        <source>選んだステージを一つ後に移します（ドラッグでも動かせます）</source>
        <translation>Moves the chosen stage one place later (dragging moves it too)</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>パックのフォルダに、001 から順に番号を付け直して保存します</source>
        <translation>Saves the pack to its folder, numbered again from 001 in the order shown</translation>
    </message>
    <message>
        <source>別のフォルダに保存(&amp;M)...</source>
        <translation>Save in Another Folder (&amp;M)...</translation>
    </message>
    <message>
        <source>パックを選んだフォルダに保存します</source>
        <translation>Saves the pack in a folder you choose</translation>
    </message>
    <message>
        <source>パックファイルに書き出す(&amp;E)...</source>
        <translation>&amp;Export a Pack File...</translation>
    </message>
    <message>
        <source>パックを一つの .qpk ファイルにして、人に渡せるようにします</source>
        <translation>Writes the pack as one .qpk file to give to someone</translation>
    </message>
    <message>
        <source>パックのフォルダ</source>
        <translation>Pack folder</translation>
    </message>
    <message>
        <source>パックに加えるステージ</source>
        <translation>Stages to add to the pack</translation>
    </message>
    <message>
        <source>Quillaneステージファイル (*.qst);;Quillaneリプレイファイル (*.qrp)</source>
        <translation>Quillane stage files (*.qst);;Quillane replay files (*.qrp)</translation>
    </message>
    <message>
        <source>証明でクリア</source>
        <translation>proof clears</translation>
    </message>
    <message>
        <source>証明が通らない</source>
        <translation>proof fails</translation>
    </message>
    <message>
        <source>証明なし</source>
        <translation>no proof</translation>
    </message>
    <message>
        <source>証明のリプレイは %1 フレーム、%2 クリックでクリアします</source>
        <translation>The proof replay clears it in %1 frames with %2 clicks</translation>
    </message>
    <message>
        <source>証明のリプレイは別のステージのものです</source>
        <translation>The proof replay is of another stage</translation>
    </message>
    <message>
        <source>捕まるか時間切れ</source>
        <translation>caught or out of time</translation>
    </message>
    <message>
        <source>穴に落ちる</source>
        <translation>falls into a pit</translation>
    </message>
    <message>
        <source>クリアしないまま再生が終わる</source>
        <translation>the replay ends without a clear</translation>
    </message>
    <message>
        <source>証明のリプレイは %1 フレームでクリアせずに終わります（%2）</source>
        <translation>The proof replay ends after %1 frames without a clear (%2)</translation>
    </message>
    <message>
        <source>証明のリプレイがありません</source>
        <translation>There is no proof replay</translation>
    </message>
    <message>
        <source>%1 ステージ、証明でクリアできるのは %2 ステージ</source>
        <translation>%1 stages, %2 of them cleared by their proofs</translation>
    </message>
    <message>
        <source>（ダブルクリックでステージをエディタに開きます）</source>
        <translation>(double-click a stage to open it in the editor)</translation>
    </message>
    <message>
        <source>（まだフォルダに保存していません）</source>
        <translation>(not saved in a folder yet)</translation>
    </message>
    <message>
        <source>新しいパック</source>
        <translation>New pack</translation>
    </message>
    <message>
        <source>パック - %1[*]</source>
        <translation>Pack - %1[*]</translation>
    </message>
    <message>
        <source>パックに加えられません: %1</source>
        <translation>Cannot add to the pack: %1</translation>
    </message>
    <message>
        <source>パックの変更を保存しますか？</source>
        <translation>Save the changes to the pack?</translation>
    </message>
    <message>
        <source>パックを開けません: %1</source>
        <translation>Cannot open the pack: %1</translation>
    </message>
    <message>
        <source>パックファイルを開けません: %1</source>
        <translation>Cannot open the pack file: %1</translation>
    </message>
    <message>
        <source>Quillaneパックファイル (*.qpk)</source>
        <translation>Quillane pack files (*.qpk)</translation>
    </message>
    <message>
        <source>パックを保存できません: %1</source>
        <translation>Cannot save the pack: %1</translation>
    </message>
    <message>
        <source>パックを次のフォルダに保存します。ゲームの「パックで遊ぶ」にすぐ並びます:
%1</source>
        <translation>The pack will be saved in this folder, and the game&apos;s Play a Pack lists it at once:
%1</translation>
    </message>
    <message>
        <source>そこにあるパックのファイルは置き換えられます。</source>
        <translation>The pack files there will be replaced.</translation>
    </message>
    <message>
        <source>ここに保存</source>
        <translation>Save here</translation>
    </message>
    <message>
        <source>別のフォルダを選ぶ...</source>
        <translation>Choose another folder...</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>このフォルダにはパックのファイルがあります。置き換えますか？
%1</source>
        <translation>This folder holds pack files already. Replace them?
%1</translation>
    </message>
    <message>
        <source>クリアできる証明のないステージがあります。遊ぶ人はクリアできるか確かめられません:
%1

このまま書き出しますか？</source>
        <translation>These stages have no proof that clears them, so players cannot be sure they can be cleared:
%1

Write the pack file all the same?</translation>
    </message>
    <message>
        <source>パックファイルを書き出せません: %1</source>
        <translation>Cannot write the pack file: %1</translation>
    </message>
    <message>
        <source>パックファイルを書き出しました:
%1</source>
        <translation>The pack file was written:
%1</translation>
    </message>
</context>
<context>
    <name>quillane::editor::Palette</name>
    <message>
        <source>コード %1</source>
        <translation>Code %1</translation>
    </message>
    <message>
        <source>敵の種類 %1</source>
        <translation>Enemy kind %1</translation>
    </message>
    <message>
        <source>敵の種類 %1: ふつうの速さで矢印に従って歩きます。</source>
        <translation>Enemy kind %1: walks the arrows at the usual speed.</translation>
    </message>
    <message>
        <source>敵の種類 %1: 遅い速さで矢印に従って歩きます。</source>
        <translation>Enemy kind %1: walks the arrows slowly.</translation>
    </message>
    <message>
        <source>敵の種類 %1: 速い速さで矢印に従って歩きます。</source>
        <translation>Enemy kind %1: walks the arrows fast.</translation>
    </message>
    <message>
        <source>記号 %1</source>
        <translation>token %1</translation>
    </message>
    <message>
        <source>パネルを探す (名前・記号・コード)</source>
        <translation>Find a panel (name, token, code)</translation>
    </message>
    <message>
        <source>最近使ったもの</source>
        <translation>Last used</translation>
    </message>
</context>
<context>
    <name>quillane::editor::PlaytestPage</name>
    <message>
        <source>やり直す</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>編集に戻る (Esc)</source>
        <translation>Back to editing (Esc)</translation>
    </message>
    <message>
        <source>テストプレイを始められません:
%1</source>
        <translation>Cannot start the test play:
%1</translation>
    </message>
    <message>
        <source>証明の再生中</source>
        <translation>Watching the proof</translation>
    </message>
    <message>
        <source>テストプレイ中 (保存されていないステージ)</source>
        <translation>Test play (the stage as it stands, unsaved)</translation>
    </message>
    <message>
        <source>見たいところまで動かし、「ここから遊ぶ」で続きを自分で遊べます</source>
        <translation>Move to the moment you want, then &quot;Play from here&quot; plays on yourself</translation>
    </message>
    <message>
        <source>ここから遊ぶ</source>
        <translation>Play from here</translation>
    </message>
    <message>
        <source>テストプレイ中 (%1 秒目から)</source>
        <translation>Test play (from %1 s)</translation>
    </message>
    <message>
        <source>前のテストプレイの再生中</source>
        <translation>Watching the last test play</translation>
    </message>
</context>
</TS>
