<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja_JP">
<context>
    <name>Game</name>
    <message>
        <source>現在のゲームをやめてステージをロードしますか？</source>
        <translation>Quit the current game and load a stage?</translation>
    </message>
    <message>
        <source>最初のステージからやり直しになります。よろしいですか？</source>
        <translation>This starts again from the first stage. Is that all right?</translation>
    </message>
    <message>
        <source>タイトル画面に戻ります。よろしいですか？</source>
        <translation>Going back to the title screen. Is that all right?</translation>
    </message>
    <message>
        <source>プレイの途中です。終了しますか？</source>
        <translation>The play is not finished. Quit anyway?</translation>
    </message>
    <message>
        <source>PlayerName : </source>
        <translation>Player: </translation>
    </message>
    <message>
        <source>Designer : </source>
        <translation>Designer: </translation>
    </message>
    <message>
        <source>DesignerComment : </source>
        <translation>The designer says: </translation>
    </message>
    <message>
        <source>セーブできるプレイがまだありません。(There is no play of yours to save yet.)</source>
        <translation>There is no play of yours to save yet.</translation>
    </message>
    <message>
        <source>現在のゲームをやめて、このステージからゲームを始めますか？</source>
        <translation>Quit the current game and start a game from this stage?</translation>
    </message>
    <message>
        <source>現在のゲームをやめてベストプレイを見ますか？</source>
        <translation>Quit the current game and watch the best play?</translation>
    </message>
    <message>
        <source>ステージファイルを読み込めません:</source>
        <translation>Could not read the stage file:</translation>
    </message>
    <message>
        <source>リプレイファイルを読み込めません:</source>
        <translation>Could not read the replay file:</translation>
    </message>
    <message>
        <source>リプレイファイルを保存できません:</source>
        <translation>Could not save the replay file:</translation>
    </message>
    <message>
        <source>設定ファイルを読み込めません:</source>
        <translation>Could not read the settings file:</translation>
    </message>
    <message>
        <source>設定ファイルを保存できません:</source>
        <translation>Could not save the settings file:</translation>
    </message>
    <message>
        <source>ファイルがありません</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>ファイルではなくフォルダです</source>
        <translation>It is a folder, not a file.</translation>
    </message>
    <message>
        <source>普通のファイルではありません (パイプやデバイスなど)</source>
        <translation>It is not a regular file (a pipe, a device or the like).</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>フォルダの外を指すリンクです</source>
        <translation>It is a link that leads out of its folder.</translation>
    </message>
    <message>
        <source>ほかのユーザーのファイルを指すリンクです</source>
        <translation>It is a link to a file of another user.</translation>
    </message>
    <message>
        <source>アクセスが許可されていません</source>
        <translation>Permission denied.</translation>
    </message>
    <message>
        <source>操作が許可されていません</source>
        <translation>Operation not permitted.</translation>
    </message>
    <message>
        <source>入出力エラーです</source>
        <translation>Input/output error.</translation>
    </message>
    <message>
        <source>リンクが多すぎるか、循環しています</source>
        <translation>Too many levels of links, or a loop of links.</translation>
    </message>
    <message>
        <source>ファイル名が長すぎます</source>
        <translation>The file name is too long.</translation>
    </message>
    <message>
        <source>途中の名前がフォルダではありません</source>
        <translation>A part of the path is not a folder.</translation>
    </message>
    <message>
        <source>ディスクの空きがありません</source>
        <translation>No space left on the disk.</translation>
    </message>
    <message>
        <source>ディスクの割り当てを超えました</source>
        <translation>The disk quota is exceeded.</translation>
    </message>
    <message>
        <source>読み取り専用のファイルシステムです</source>
        <translation>The file system is read-only.</translation>
    </message>
    <message>
        <source>開いているファイルが多すぎます</source>
        <translation>Too many open files.</translation>
    </message>
    <message>
        <source>デバイスがありません</source>
        <translation>No such device.</translation>
    </message>
    <message>
        <source>ファイルが使用中です</source>
        <translation>The file is busy.</translation>
    </message>
    <message>
        <source>%1 バイトしかありません (%2 バイト必要です)</source>
        <translation>It holds only %1 bytes (%2 are needed).</translation>
    </message>
</context>
<context>
    <name>PracticeOverlay</name>
    <message>
        <source>F3: ステージセレクト・続きから</source>
        <translation>F3: Stage Select and Continue</translation>
    </message>
    <message>
        <source>キャラクターがフィールドの外に出ました。</source>
        <translation>The creature has walked off the field.</translation>
    </message>
    <message>
        <source>F5: やり直す&#x3000;Backspace: 5秒戻る</source>
        <translation>F5: start again   Backspace: 5 s back</translation>
    </message>
    <message>
        <source>ヒント: 印のパネルを左クリック（左回り）</source>
        <translation>Hint: left-click the marked panel (anticlockwise)</translation>
    </message>
    <message>
        <source>ヒント: 印のパネルを右クリック（右回り）</source>
        <translation>Hint: right-click the marked panel (clockwise)</translation>
    </message>
    <message>
        <source>キャラクターが近づいてからでも間に合います</source>
        <translation>It can wait until the creature comes near</translation>
    </message>
    <message>
        <source>ヒント: このままでクリアできます</source>
        <translation>Hint: the play clears as it is</translation>
    </message>
    <message>
        <source>もうクリアできません。</source>
        <translation>No clear is possible any more.</translation>
    </message>
    <message>
        <source>ヒントが見つかりませんでした</source>
        <translation>No hint was found</translation>
    </message>
    <message>
        <source>左</source>
        <translation>L</translation>
    </message>
    <message>
        <source>右</source>
        <translation>R</translation>
    </message>
</context>
<context>
    <name>QtPlatform</name>
    <message>
        <source>情報</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Quillaneステージファイル(*.qst)</source>
        <translation>Quillane stage files (*.qst)</translation>
    </message>
    <message>
        <source>Quillaneリプレイファイル (*.qrp)</source>
        <translation>Quillane replay files (*.qrp)</translation>
    </message>
    <message>
        <source>Quillaneリプレイファイル （*.qrp)</source>
        <translation>Quillane replay files (*.qrp)</translation>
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
        <source>リプレイのセーブ</source>
        <translation>Save the Replay</translation>
    </message>
    <message>
        <source>プレイヤー名を入力してください</source>
        <translation>Please enter the player&apos;s name</translation>
    </message>
    <message>
        <source>記録ファイルを読み込めません。このファイルはそのままにし、今回の記録は保存しません:</source>
        <translation>Could not read the records file. It is left as it is, and this run&apos;s records are not saved:</translation>
    </message>
</context>
<context>
    <name>quillane::AboutDialog</name>
    <message>
        <source>バージョン情報</source>
        <translation>About Quillane</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>quillane::AllClearDialog</name>
    <message>
        <source>オールクリア！</source>
        <translation>All Clear!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>quillane::FieldView</name>
    <message>
        <source>リプレイ終了</source>
        <translation>Replay ended</translation>
    </message>
    <message>
        <source>Home: もう一度見る</source>
        <translation>Home: watch it again</translation>
    </message>
    <message>
        <source>←: 戻って Enter で引き継ぐ</source>
        <translation>←: go back, Enter: take over</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>再生中</source>
        <translation>Playing</translation>
    </message>
</context>
<context>
    <name>quillane::HelpWindow</name>
    <message>
        <source>Quillane ヘルプ</source>
        <translation>Quillane Help</translation>
    </message>
    <message>
        <source>戻る(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>ブラウザで開く(&amp;O)</source>
        <translation>&amp;Open in the Browser</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>quillane::MainWindow</name>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>リセット(&amp;R)</source>
        <translation>&amp;Reset</translation>
    </message>
    <message>
        <source>ロード(&amp;L)</source>
        <translation>&amp;Load...</translation>
    </message>
    <message>
        <source>ゲームスタート(&amp;S)</source>
        <translation>&amp;Start a Game</translation>
    </message>
    <message>
        <source>タイトル画面(&amp;T)</source>
        <translation>&amp;Title Screen</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Replay</source>
        <translation>&amp;Replay</translation>
    </message>
    <message>
        <source>再生(&amp;P)</source>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <source>セーブ(&amp;S)</source>
        <translation>&amp;Save...</translation>
    </message>
    <message>
        <source>リプレイ情報(&amp;A)</source>
        <translation>Replay Inform&amp;ation</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>インターネット</source>
        <translation>Internet</translation>
    </message>
    <message>
        <source>Quillaneホームページ(&amp;Q)</source>
        <translation>&amp;Quillane Home Page</translation>
    </message>
    <message>
        <source>メールサポート(&amp;E)</source>
        <translation>&amp;E-mail Support</translation>
    </message>
    <message>
        <source>Wexley(&amp;W)</source>
        <translation>&amp;Wexley</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;V)</source>
        <translation>&amp;Version Information</translation>
    </message>
    <message>
        <source>拡大 ×1(&amp;1)</source>
        <translation>Zoom ×&amp;1</translation>
    </message>
    <message>
        <source>拡大 ×2(&amp;2)</source>
        <translation>Zoom ×&amp;2</translation>
    </message>
    <message>
        <source>拡大 ×3(&amp;3)</source>
        <translation>Zoom ×&amp;3</translation>
    </message>
    <message>
        <source>拡大 ×4(&amp;4)</source>
        <translation>Zoom ×&amp;4</translation>
    </message>
    <message>
        <source>フルスクリーン(&amp;F)</source>
        <translation>&amp;Full Screen</translation>
    </message>
    <message>
        <source>サウンド(&amp;O)</source>
        <translation>S&amp;ound</translation>
    </message>
    <message>
        <source>言語(&amp;L)</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>システムに合わせる(&amp;A)</source>
        <translation>&amp;System Default</translation>
    </message>
    <message>
        <source>日本語(&amp;J)</source>
        <translation>日本語 (&amp;Japanese)</translation>
    </message>
    <message>
        <source>English(&amp;E)</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>記録(&amp;K)</source>
        <translation>Rec&amp;ords</translation>
    </message>
    <message>
        <source>ステージセレクト(&amp;S)</source>
        <translation>&amp;Stage Select</translation>
    </message>
    <message>
        <source>ベスト10(&amp;B)</source>
        <translation>&amp;Best Ten</translation>
    </message>
    <message>
        <source>まだ記録はありません。</source>
        <translation>No games recorded yet.</translation>
    </message>
    <message>
        <source>%1位  %2点  ステージ %3  %4  %5
</source>
        <translation>%1.  %2 points  stage %3  %4  %5
</translation>
    </message>
    <message>
        <source>ベスト10</source>
        <translation>Best Ten</translation>
    </message>
    <message>
        <source>オールクリア！</source>
        <translation>All clear!</translation>
    </message>
    <message>
        <source>ゲームオーバー</source>
        <translation>Game over</translation>
    </message>
    <message>
        <source>最終スコア %1&#x3000;ステージ %2 まで</source>
        <translation>Final score %1, stage %2 reached</translation>
    </message>
    <message>
        <source>続きからのゲームは、ハイスコアとベスト10には残りません。</source>
        <translation>A continued game enters neither the high score nor the best ten.</translation>
    </message>
    <message>
        <source>ハイスコア更新！</source>
        <translation>New high score!</translation>
    </message>
    <message>
        <source>ベスト10の %1 位に入りました。</source>
        <translation>Number %1 in the best ten.</translation>
    </message>
    <message>
        <source>ゲームの結果</source>
        <translation>Result of the game</translation>
    </message>
    <message>
        <source>Quillane - 続きからのゲーム（ハイスコアに残りません）</source>
        <translation>Quillane - continued game (no high score)</translation>
    </message>
</context>
<context>
    <name>quillane::PackCommands</name>
    <message>
        <source>コードが空です。</source>
        <translation>The code is empty.</translation>
    </message>
    <message>
        <source>コードではありません。コードは QS（ステージ）か QR（リプレイ）で始まります。</source>
        <translation>This is not a code. A code begins with QS (a stage) or QR (a replay).</translation>
    </message>
    <message>
        <source>このゲームでは読めない版のコードです。</source>
        <translation>This code is of a version this game cannot read.</translation>
    </message>
    <message>
        <source>コードが途中で切れています。</source>
        <translation>The code is cut short.</translation>
    </message>
    <message>
        <source>コードに使われない文字が入っています。</source>
        <translation>The code holds a character that no code has.</translation>
    </message>
    <message>
        <source>コードの検査が合いません。文字が変わったか、抜けたか、増えています。</source>
        <translation>The code&apos;s check does not match: a character was changed, lost or added.</translation>
    </message>
    <message>
        <source>コードのデータが壊れています。</source>
        <translation>The code&apos;s data is damaged.</translation>
    </message>
    <message>
        <source>コードのデータがステージやリプレイになりません。</source>
        <translation>The code&apos;s data is not a stage or a replay.</translation>
    </message>
    <message>
        <source>コードにしては長すぎます。</source>
        <translation>This is too long to be a code.</translation>
    </message>
    <message>
        <source>&amp;Pack</source>
        <translation>&amp;Pack</translation>
    </message>
    <message>
        <source>パックで遊ぶ(&amp;P)</source>
        <translation>&amp;Play a Pack</translation>
    </message>
    <message>
        <source>パックをインストール(&amp;I)...</source>
        <translation>&amp;Install a Pack...</translation>
    </message>
    <message>
        <source>パックを書き出す(&amp;E)</source>
        <translation>&amp;Export a Pack</translation>
    </message>
    <message>
        <source>ステージのコードをコピー(&amp;C)</source>
        <translation>&amp;Copy the Stage&apos;s Code</translation>
    </message>
    <message>
        <source>リプレイのコードをコピー(&amp;R)</source>
        <translation>Copy the &amp;Replay&apos;s Code</translation>
    </message>
    <message>
        <source>コードを貼り付け(&amp;V)</source>
        <translation>Paste a Code (&amp;V)</translation>
    </message>
    <message>
        <source>Quillane（30 ステージ）</source>
        <translation>Quillane (30 stages)</translation>
    </message>
    <message>
        <source>%1（%2 ステージ）</source>
        <translation>%1 (%2 stages)</translation>
    </message>
    <message>
        <source>パックを読めません：%1</source>
        <translation>Cannot read the pack: %1</translation>
    </message>
    <message>
        <source>パックファイルを読めません：%1</source>
        <translation>Cannot read the pack file: %1</translation>
    </message>
    <message>
        <source>パック「%1」はもうインストールされています。置き換えますか？</source>
        <translation>The pack “%1” is installed already. Replace it?</translation>
    </message>
    <message>
        <source>パックをインストールできません：%1</source>
        <translation>Cannot install the pack: %1</translation>
    </message>
    <message>
        <source>パック「%1」（%2 ステージ、うち %3 ステージに証明のリプレイ）をインストールしました。今すぐ遊びますか？</source>
        <translation>The pack “%1” (%2 stages, %3 of them with a proof replay) is installed. Play it now?</translation>
    </message>
    <message>
        <source>パックをインストール</source>
        <translation>Install a Pack</translation>
    </message>
    <message>
        <source>パックファイル (*.qpk)</source>
        <translation>Pack files (*.qpk)</translation>
    </message>
    <message>
        <source>パックを書き出す</source>
        <translation>Export a Pack</translation>
    </message>
    <message>
        <source>パックファイルを書けません：%1</source>
        <translation>Cannot write the pack file: %1</translation>
    </message>
    <message>
        <source>コピーできるステージがまだありません。</source>
        <translation>There is no stage to copy yet.</translation>
    </message>
    <message>
        <source>コピーできるリプレイがまだありません。</source>
        <translation>There is no replay to copy yet.</translation>
    </message>
    <message>
        <source>コードを読めません：%1</source>
        <translation>Cannot read the code: %1</translation>
    </message>
    <message>
        <source>ステージのコードです。ステージチェッカーの指摘はありません。</source>
        <translation>This is a stage&apos;s code. The stage checker finds nothing to warn of.</translation>
    </message>
    <message>
        <source>ステージのコードです。ステージチェッカーの指摘が %1 件あります：</source>
        <translation>This is a stage&apos;s code. The stage checker warns of %1 things:</translation>
    </message>
    <message>
        <source>リプレイのコードです。このリプレイはステージをクリアします（%1 フレーム、%2 クリック）。</source>
        <translation>This is a replay&apos;s code. The replay clears its stage (%1 frames, %2 clicks).</translation>
    </message>
    <message>
        <source>リプレイのコードです。このリプレイはステージをクリアしません（%1 フレームで終わります）。</source>
        <translation>This is a replay&apos;s code. The replay does not clear its stage (it ends after %1 frames).</translation>
    </message>
    <message>
        <source>このステージを遊びますか？</source>
        <translation>Play this stage?</translation>
    </message>
    <message>
        <source>このリプレイを見ますか？</source>
        <translation>Watch this replay?</translation>
    </message>
    <message>
        <source>コードを保存できません：%1</source>
        <translation>Cannot keep the code as a file: %1</translation>
    </message>
</context>
<context>
    <name>quillane::StageSelectDialog</name>
    <message>
        <source>未到達</source>
        <translation>not reached</translation>
    </message>
    <message>
        <source>クリア</source>
        <translation>cleared</translation>
    </message>
    <message>
        <source>パー %1%2</source>
        <translation>par %1%2</translation>
    </message>
    <message>
        <source>メダル</source>
        <translation>medal</translation>
    </message>
    <message>
        <source>ステージセレクト</source>
        <translation>Stage Select</translation>
    </message>
    <message>
        <source>ひとりでプレイ(&amp;P)</source>
        <translation>&amp;Play Alone</translation>
    </message>
    <message>
        <source>ここからゲーム(&amp;G)</source>
        <translation>&amp;Game from Here</translation>
    </message>
    <message>
        <source>ベストを見る(&amp;W)</source>
        <translation>&amp;Watch the Best</translation>
    </message>
    <message>
        <source>続きから ステージ %1(&amp;C)</source>
        <translation>&amp;Continue at Stage %1</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>ステージ %1</source>
        <translation>Stage %1</translation>
    </message>
    <message>
        <source>このステージファイルは読み込めません。</source>
        <translation>This stage file cannot be read.</translation>
    </message>
    <message>
        <source>ゲームでこのステージまで進むと選べるようになります。</source>
        <translation>Reach this stage in a game to open it.</translation>
    </message>
    <message>
        <source>プレイ %1 回、クリア %2 回</source>
        <translation>%1 plays, %2 clears</translation>
    </message>
    <message>
        <source> (練習)</source>
        <translation> (assisted)</translation>
    </message>
    <message>
        <source>最高得点 %1%2&#x3000;最長残り時間 %3 秒%4&#x3000;最少クリック %5%6</source>
        <translation>Best score %1%2, most time left %3 s%4, fewest clicks %5%6</translation>
    </message>
    <message>
        <source>パー %1 クリック（最少と証明済み）</source>
        <translation>Par %1 clicks (proven the fewest)</translation>
    </message>
    <message>
        <source>パー %1 クリック（これまでの最少）</source>
        <translation>Par %1 clicks (the fewest known)</translation>
    </message>
    <message>
        <source>メダル獲得</source>
        <translation>Medal won</translation>
    </message>
    <message>
        <source>パック(&amp;K):</source>
        <translation>Pac&amp;k:</translation>
    </message>
    <message>
        <source>このパックにはステージがありません。</source>
        <translation>This pack has no stages.</translation>
    </message>
    <message>
        <source>%1（%2 ステージ）</source>
        <translation>%1 (%2 stages)</translation>
    </message>
</context>
<context>
    <name>quillane::UrlView</name>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
</context>
</TS>
